#pragma once
// The game's loader: a scope's prefix in front of the path names the resource; its bytes come from the
// assets folder. Every scope's resources are packaged in the one assets folder under the caller's path
// (the same key the cache uses), so "package_data_prototype/P_CrazyMode" in the data scope is the
// resource "Data/package_data_prototype/P_CrazyMode" and the file assets/package_data_prototype/P_CrazyMode.
#include <map>
#include <memory>
#include <string>

#include "game/data/ResourceLoaderBase.h"

class MyResourceLoader final : public ResourceLoaderBase {
public:
    void Init() override;

    // Checks each frame, from the frame it starts in, whether the background read is over; then
    // caches the asset unless a load that overlapped this one has cached the path already.
    vt::Coroutine LoadAssetAsyncToMemory(std::string path, ResourceScope rs) override;

    void UnloadAsset(const std::string& path, bool unloadAllLoadedObjects) override;
    void UnloadAllAssets() override;

    // The prefix of a scope, or nothing when the scope has none.
    static const std::string* PrefixOf(ResourceScope scope);

protected:
    std::shared_ptr<Asset> LoadAnyAssetToMemory(const std::string& path, ResourceScope rs) override;
    // Reads the file of `path`; nothing when the assets folder has no such file.
    static std::shared_ptr<Asset> ReadAsset(const std::string& path);
    // Puts a finished load into the cache unless the path is already there; returns what the cache holds.
    std::shared_ptr<Asset> StoreLoaded(const std::string& path, std::shared_ptr<Asset> asset);

private:
    static std::map<ResourceScope, std::string> _prefixContainer;
};
