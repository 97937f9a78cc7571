#pragma once
// The resource facade, on the long-lived data object the boot scene makes: assets by path and scope,
// cached by the loader on its child object "ResourceLoaderBase". Waking it loads the three game tables
// (PrototypeManagerCenter, added to the same object), so they are ready before boot goes on.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "game/data/ResourceLoaderBase.h"
#include "game/data/ResourceScope.h"

class ResourceManagerCenter final : public vt::Behaviour {
public:
    static ResourceManagerCenter* instance;

    // Makes the loader's object, then the table centre, which loads the tables.
    void Init();

    template <class T>
    std::shared_ptr<T> LoadAssetToMemory(const std::string& path, ResourceScope rs) {
        if (_resourceLoader->IsAlreadyInMemory(path)) return _resourceLoader->GetAsset<T>(path);
        return _resourceLoader->LoadAssetToMemory<T>(path, rs);
    }
    // A routine: loads `path` in the background unless it is cached already.
    vt::Coroutine LoadAssetAsyncToMemory(std::string path, ResourceScope rs);
    // A routine: the loader's one-frame preparation.
    vt::Coroutine PrepareLoadAsset(std::string path);
    template <class T>
    std::shared_ptr<T> GetAsset(const std::string& path) const {
        return _resourceLoader->GetAsset<T>(path);
    }
    void UnloadAsset(const std::string& path, bool unloadAllLoadedObjects);
    void UnloadAllAssets();
    void UnloadUnusedAssets();

    ResourceLoaderBase* GetResourceLoader() const { return _resourceLoader; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Lives on the child object, which owns it.
    ResourceLoaderBase* _resourceLoader = nullptr;
};
