#pragma once
// The abstract loader behind the resource facade, carried by the facade's child object
// "ResourceLoaderBase": a cache of loaded assets keyed by the caller's path (without the scope's
// prefix, so one path in two scopes is one entry).
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "game/data/Asset.h"
#include "game/data/ResourceScope.h"

class ResourceLoaderBase : public vt::Behaviour {
public:
    virtual void Init() {}

    // A routine that waits one frame.
    virtual vt::Coroutine PrepareLoadAsset(std::string path, ResourceScope rt);

    bool IsAlreadyInMemory(const std::string& path) const;
    // The held asset if it is a T; nothing if it is not, or (with an error) if `path` was never loaded.
    template <class T>
    std::shared_ptr<T> GetAsset(const std::string& path) const {
        return std::dynamic_pointer_cast<T>(GetHeldAsset(path));
    }
    // Loads `path` in scope `rt` into the cache and returns it if it is a T.
    template <class T>
    std::shared_ptr<T> LoadAssetToMemory(const std::string& path, ResourceScope rt) {
        return std::dynamic_pointer_cast<T>(LoadAnyAssetToMemory(path, rt));
    }
    // A routine that loads `path` in scope `rt` into the cache in the background.
    virtual vt::Coroutine LoadAssetAsyncToMemory(std::string path, ResourceScope rt) = 0;
    // Assets are shared: one nothing refers to any more is released at once, so there is nothing
    // left over for the engine to sweep.
    void RecoverMemory() {}

    virtual void UnloadAsset(const std::string& path, bool unloadAllLoadedObjects) = 0;
    virtual void UnloadAllAssets() = 0;

    std::size_t CachedCount() const { return _resourceContainer.size(); }

protected:
    ResourceLoaderBase() = default;

    virtual std::shared_ptr<Asset> LoadAnyAssetToMemory(const std::string& path, ResourceScope rt) = 0;
    std::shared_ptr<Asset> GetHeldAsset(const std::string& path) const;

    std::unordered_map<std::string, std::shared_ptr<Asset>> _resourceContainer;
};
