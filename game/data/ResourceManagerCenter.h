#pragma once
// The resource facade: assets by path and scope, cached by the loader it owns. Starting it loads the
// three game tables (PrototypeManagerCenter).
#include <memory>
#include <string>

#include "game/data/MyResourceLoader.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/data/ResourceScope.h"

class ResourceManagerCenter {
public:
    static ResourceManagerCenter* instance;

    ResourceManagerCenter();
    ResourceManagerCenter(const ResourceManagerCenter&) = delete;
    ResourceManagerCenter& operator=(const ResourceManagerCenter&) = delete;
    ~ResourceManagerCenter();

    // Makes the loader, then the table centre, which loads the tables.
    void Init();

    template <class T>
    std::shared_ptr<T> LoadAssetToMemory(const std::string& path, ResourceScope rs) {
        if (_resourceLoader->IsAlreadyInMemory(path)) return _resourceLoader->GetAsset<T>(path);
        return _resourceLoader->LoadAssetToMemory<T>(path, rs);
    }
    template <class T>
    std::shared_ptr<T> GetAsset(const std::string& path) const {
        return _resourceLoader->GetAsset<T>(path);
    }
    void UnloadAsset(const std::string& path, bool unloadAllLoadedObjects);
    void UnloadAllAssets();
    void UnloadUnusedAssets();

    ResourceLoaderBase* GetResourceLoader() const { return _resourceLoader.get(); }
    PrototypeManagerCenter* GetPrototypeManagerCenter() const { return _prototypeManagerCenter.get(); }

private:
    std::unique_ptr<MyResourceLoader> _resourceLoader;
    std::unique_ptr<PrototypeManagerCenter> _prototypeManagerCenter;
};
