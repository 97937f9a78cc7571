/*
 * Serves loads from a cache keyed by the caller's path and turns file bytes into assets. The
 * direct and the background load both need a prefix for the scope first, and both store their
 * result through StoreLoaded. The prefix takes part only in that check and in the debug message;
 * reading uses the bare path. Init has to run before the first load, since the prefix table is
 * empty until then and a load would be refused.
 */
#include "game/data/MyResourceLoader.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/data/AssetFile.h"
#include "game/data/AsyncAssetRequest.h"
#include "game/data/TextAsset.h"

std::map<ResourceScope, std::string> MyResourceLoader::_prefixContainer;

void MyResourceLoader::Init() {
    ResourceLoaderBase::Init();
    _prefixContainer = {
        {ResourceScope::All, "/"},           {ResourceScope::TypeData, "Data/"},
        {ResourceScope::TypeAtlas, "Atlas/"}, {ResourceScope::TypeUI, "UI/"},
        {ResourceScope::TypeEffect, "Effect/"}, {ResourceScope::TypeItem, "Item/"},
        {ResourceScope::TypeTexture, "Texture/"},
    };
}

// The pointer refers into the shared table, so it holds only until Init assigns that table again.
const std::string* MyResourceLoader::PrefixOf(ResourceScope scope) {
    const auto found = _prefixContainer.find(scope);
    return found == _prefixContainer.end() ? nullptr : &found->second;
}

std::shared_ptr<Asset> MyResourceLoader::ReadAsset(const std::string& path) {
    // The same reading and the same messages as a background load.
    const std::optional<std::filesystem::path> file = vt::Resources::resolve(path);
    if (!file) {
        vt::Log::error(AssetFile::refusedPath(vt::Log::printable(path)));
        return nullptr;
    }
    std::string error;
    auto bytes = AssetFile::read(*file, error);
    // An error text is logged whether or not bytes came back; only missing bytes make the load
    // fail.
    if (!error.empty()) vt::Log::errorf("Resources: cannot read asset \"%s\": %s", vt::Log::printable(path).c_str(), error.c_str());
    if (!bytes) return nullptr;
    return std::make_shared<TextAsset>(std::move(*bytes));
}

std::shared_ptr<Asset> MyResourceLoader::StoreLoaded(const std::string& path, std::shared_ptr<Asset> asset) {
    // try_emplace leaves an existing entry alone, even an empty one from a failed load, so a later
    // result for the same path is dropped and the caller gets what was there first.
    const auto [entry, inserted] = _resourceContainer.try_emplace(path, std::move(asset));
    return entry->second;
}

std::shared_ptr<Asset> MyResourceLoader::LoadAnyAssetToMemory(const std::string& path, ResourceScope rs) {
    const std::string* const prefix = PrefixOf(rs);
    if (prefix == nullptr) {
        vt::Log::error("Resources: the asset scope has no path prefix; nothing was loaded");
        return nullptr;
    }
    const std::string finalPath = *prefix + path;
    vt::Log::debug("finalPath = " + finalPath);
    if (IsAlreadyInMemory(path)) {
        // The facade checks first; a caller that skips the check gets the one cached entry back.
        vt::Log::error("Asset is already in memory : " + path);
        return _resourceContainer.at(path);
    }
    // Stored even when nothing was found, as an empty entry.
    return StoreLoaded(path, ReadAsset(path));
}

// The path is taken by value because the routine outlives the call: a reference could dangle after
// the first co_await.
vt::Coroutine MyResourceLoader::LoadAssetAsyncToMemory(std::string path, ResourceScope rs) {
    const std::string* const prefix = PrefixOf(rs);
    if (prefix == nullptr) {
        vt::Log::error("Resources: the asset scope has no path prefix; nothing was loaded");
        co_return;
    }
    vt::Log::debug("finalPath = " + *prefix + path);
    AsyncAssetRequest request(path);
    while (!request.isDone()) co_await vt::NextFrame{};
    StoreLoaded(path, request.asset());
}

void MyResourceLoader::UnloadAsset(const std::string& path, bool /*unloadAllLoadedObjects*/) {
    // A held asset stays cached: single assets are never released.
    if (!IsAlreadyInMemory(path)) vt::Log::error("Resources: cannot unload " + path + ", which is not loaded");
}

void MyResourceLoader::UnloadAllAssets() {
    // Empty entries of failed loads go too, so their paths can be read afresh; an asset still held
    // elsewhere lives on through its shared_ptr.
    _resourceContainer.clear();
    RecoverMemory();
}
