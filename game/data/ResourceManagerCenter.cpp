#include "game/data/ResourceManagerCenter.h"

ResourceManagerCenter* ResourceManagerCenter::instance = nullptr;

ResourceManagerCenter::ResourceManagerCenter() { instance = this; }

ResourceManagerCenter::~ResourceManagerCenter() {
    if (instance == this) instance = nullptr;
}

void ResourceManagerCenter::Init() {
    _resourceLoader = std::make_unique<MyResourceLoader>();
    _resourceLoader->Init();
    _prototypeManagerCenter = std::make_unique<PrototypeManagerCenter>();
    _prototypeManagerCenter->InitRunTimeData();
}

void ResourceManagerCenter::UnloadAsset(const std::string& path, bool unloadAllLoadedObjects) {
    _resourceLoader->UnloadAsset(path, unloadAllLoadedObjects);
}
void ResourceManagerCenter::UnloadAllAssets() { _resourceLoader->UnloadAllAssets(); }
void ResourceManagerCenter::UnloadUnusedAssets() { _resourceLoader->RecoverMemory(); }
