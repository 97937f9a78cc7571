/*
 * Keeps `listCurrent` in step with the pool: a successful spawn appends an item, and a take-back
 * removes it and despawns it. Timed returns run as coroutines on this object and end in the same
 * `TakeBack` as immediate ones.
 */
#include "game/lane/LanePoolManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/SpawnPool.h"

using namespace vt;

SpawnPool* LanePoolManager::pool() const { return pool_.get(); }

void LanePoolManager::Awake() {
    pool_ = gameObject().getComponent<SpawnPool>();
    if (!pool_) Log::errorf("%s has no pool of its own", gameObject().name().c_str());
}

GameObject* LanePoolManager::SpawnListed(std::string_view templateName, const SpawnOptions& options) {
    if (!pool_) return nullptr;
    GameObject* item = pool_->spawn(templateName, options);
    if (item) listCurrent.emplace_back(item);
    return item;
}

GameObject* LanePoolManager::SpawnListed(int templateIndex, const SpawnOptions& options) {
    if (!pool_) return nullptr;
    GameObject* item = pool_->spawn(templateIndex, options);
    if (item) listCurrent.emplace_back(item);
    return item;
}

void LanePoolManager::TakeBackAfter(GameObject* item, float seconds) {
    if (item) StartCoroutine(WaitToTakeBack(Ref<GameObject>(item), seconds));
}

// `item` is taken by value so the coroutine holds its own Ref across the wait.
Coroutine LanePoolManager::WaitToTakeBack(Ref<GameObject> item, float seconds) {
    co_await WaitForSeconds{seconds};
    TakeBack(item.get());
}

void LanePoolManager::TakeBack(GameObject* item) {
    if (!item) return;
    const auto listed = std::find(listCurrent.begin(), listCurrent.end(), Ref<GameObject>(item));
    // An item already taken back is no longer listed, so a second request does nothing.
    if (listed == listCurrent.end()) return;
    listCurrent.erase(listed);
    if (pool_ && pool_->isSpawned(item)) pool_->despawn(item);
}

void LanePoolManager::TakeBackAll() {
    // Timers stop first: one left running could later take back an item that had since been
    // spawned and listed again.
    StopAllCoroutines();
    for (const Ref<GameObject>& item : listCurrent) {
        if (pool_ && item && pool_->isSpawned(item.get())) pool_->despawn(item.get());
    }
    listCurrent.clear();
}
