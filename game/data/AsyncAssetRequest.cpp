#include "game/data/AsyncAssetRequest.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/data/TextAsset.h"

namespace {

std::uint64_t CurrentFrame() {
    const vt::Engine* engine = vt::Engine::currentOrNull();
    return engine ? engine->frameCount() : 0;
}

}  // namespace

AsyncAssetRequest::AsyncAssetRequest(const std::string& path) : startFrame_(CurrentFrame()) {
    // The path is resolved here, on the main thread; the worker only reads the file.
    const std::optional<std::filesystem::path> file = vt::Resources::resolve(path);
    reading_ = std::async(std::launch::async, [file]() -> std::shared_ptr<Asset> {
        if (!file) return nullptr;
        std::ifstream in(*file, std::ios::binary);
        if (!in) return nullptr;
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return std::make_shared<TextAsset>(std::move(bytes));
    });
}

bool AsyncAssetRequest::isDone() {
    if (done_) return true;
    if (CurrentFrame() == startFrame_) return false;
    asset_ = reading_.get();
    done_ = true;
    return true;
}
