/*
 * Answers look-ups in the asset cache without loading anything.
 */
#include "game/data/ResourceLoaderBase.h"

#include "engine/core/Log.h"

vt::Coroutine ResourceLoaderBase::PrepareLoadAsset(std::string /*path*/, ResourceScope /*rt*/) { co_await vt::NextFrame{}; }

bool ResourceLoaderBase::IsAlreadyInMemory(const std::string& path) const { return _resourceContainer.contains(path); }

// A miss is logged and gives null, which GetAsset's cast passes on as null, so callers test the
// result for both cases.
std::shared_ptr<Asset> ResourceLoaderBase::GetHeldAsset(const std::string& path) const {
    const auto found = _resourceContainer.find(path);
    if (found == _resourceContainer.end()) {
        vt::Log::error("Asset is not prepare : " + path);
        return nullptr;
    }
    return found->second;
}
