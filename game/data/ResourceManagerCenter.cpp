/*
 * Sets up the asset loader and the game tables when the object wakes, then forwards asset requests
 * to the loader. Both depend on Awake having run, since it is Init that fills _resourceLoader.
 */
#include "game/data/ResourceManagerCenter.h"

#include "engine/core/GameObject.h"
#include "game/data/MyResourceLoader.h"
#include "game/data/PrototypeManagerCenter.h"

ResourceManagerCenter* ResourceManagerCenter::instance = nullptr;

void ResourceManagerCenter::Awake() {
    // Set before Init, so code that runs during Init can already find the facade.
    instance = this;
    vt::GameObject::dontDestroyOnLoad(&gameObject());
    Init();
}

void ResourceManagerCenter::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ResourceManagerCenter::Init() {
    vt::GameObject* const loaderObject = vt::GameObject::create("ResourceLoaderBase", &gameObject());
    MyResourceLoader* const loader = loaderObject->addComponent<MyResourceLoader>();
    _resourceLoader = loader;
    loader->Init();
    // Comes last: the loader is in place and initialised before the tables start to load.
    gameObject().addComponent<PrototypeManagerCenter>()->InitRunTimeData();
}

vt::Coroutine ResourceManagerCenter::LoadAssetAsyncToMemory(std::string path, ResourceScope rs) {
    // A cached path finishes without waiting, whatever scope is asked for, because the cache key
    // leaves the scope out.
    if (!_resourceLoader->IsAlreadyInMemory(path)) co_await _resourceLoader->LoadAssetAsyncToMemory(path, rs);
}

vt::Coroutine ResourceManagerCenter::PrepareLoadAsset(std::string path) {
    co_await _resourceLoader->PrepareLoadAsset(std::move(path), ResourceScope::All);
}

void ResourceManagerCenter::UnloadAsset(const std::string& path, bool unloadAllLoadedObjects) {
    _resourceLoader->UnloadAsset(path, unloadAllLoadedObjects);
}
void ResourceManagerCenter::UnloadAllAssets() { _resourceLoader->UnloadAllAssets(); }
void ResourceManagerCenter::UnloadUnusedAssets() { _resourceLoader->RecoverMemory(); }
