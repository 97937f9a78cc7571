#include "game/data/AsyncAssetRequest.h"

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/data/AssetFile.h"
#include "game/data/TextAsset.h"

namespace {

std::uint64_t CurrentFrame() {
    const vt::Engine* engine = vt::Engine::currentOrNull();
    return engine ? engine->frameCount() : 0;
}

}  // namespace

AsyncAssetRequest::AsyncAssetRequest(const std::string& path) : path_(path), startFrame_(CurrentFrame()) {
    // The path is resolved here, on the main thread, which logs a refused one; the worker only reads
    // the file, and hands back what went wrong for the main thread to log.
    const std::optional<std::filesystem::path> file = vt::Resources::resolve(path);
    if (!file) vt::Log::error(AssetFile::refusedPath(vt::Log::printable(path)));
    reading_ = std::async(std::launch::async, [file]() -> Reading {
        Reading reading;
        if (!file) return reading;
        std::optional<std::vector<std::uint8_t>> bytes = AssetFile::read(*file, reading.error);
        if (bytes) reading.asset = std::make_shared<TextAsset>(std::move(*bytes));
        return reading;
    });
}

bool AsyncAssetRequest::isDone() {
    if (done_) return true;
    if (CurrentFrame() == startFrame_) return false;
    Reading reading = reading_.get();
    if (!reading.error.empty()) {
        vt::Log::errorf("Resources: cannot read asset \"%s\": %s", vt::Log::printable(path_).c_str(), reading.error.c_str());
    }
    asset_ = std::move(reading.asset);
    done_ = true;
    return true;
}
