/*
 * Lends pop-ups from the pool on its own object and tracks the ones on show in listCurrent. Each
 * spawn starts a coroutine that hands the item back after its show time, while retry hands back
 * all of them at once. Both ways check isSpawned, so an item the pool already has back is not
 * despawned twice.
 */
#include "game/bridge/ScoreGetPoolManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/SpawnPool.h"
#include "game/bridge/ScoreGetItem.h"

using namespace vt;

void ScoreGetPoolManager::Awake() {
    instance = this;
    pool_ = gameObject().getComponent<SpawnPool>();
    if (!pool_) Log::errorf("%s has no pool of its own", gameObject().name().c_str());
}

void ScoreGetPoolManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

GameObject* ScoreGetPoolManager::InitScoreGetLevelInfo(Vec3 startPos, int score) {
    SpawnPool* pool = pool_.get();
    if (!pool) return nullptr;
    GameObject* item = pool->spawn(kTemplateName);
    if (!item) return nullptr;
    item->transform().setPosition(startPos);
    if (auto* popup = item->getComponent<ScoreGetItem>()) popup->Init(score);
    listCurrent.emplace_back(item);
    // The coroutine holds a Ref rather than a raw pointer, because the item may be destroyed
    // during the wait.
    StartCoroutine(WaitToTakeBack(Ref<GameObject>(item)));
    return item;
}

Coroutine ScoreGetPoolManager::WaitToTakeBack(Ref<GameObject> item) {
    co_await WaitForSeconds{kShowSeconds};
    TakeBack(item.get());
}

void ScoreGetPoolManager::TakeBack(GameObject* item) {
    if (!item) return;
    const auto listed = std::find(listCurrent.begin(), listCurrent.end(), Ref<GameObject>(item));
    // An item no longer listed has been taken back already.
    if (listed == listCurrent.end()) return;
    listCurrent.erase(listed);
    if (SpawnPool* pool = pool_.get(); pool && pool->isSpawned(item)) pool->despawn(item);
}

void ScoreGetPoolManager::retry() {
    // Waits left running could take back, too early, an item the pool hands out again in the next
    // game.
    StopAllCoroutines();
    SpawnPool* pool = pool_.get();
    for (const Ref<GameObject>& item : listCurrent) {
        if (pool && item && pool->isSpawned(item.get())) pool->despawn(item.get());
    }
    listCurrent.clear();
}
