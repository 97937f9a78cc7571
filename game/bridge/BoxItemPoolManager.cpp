/*
 * Lends box objects from the pool component on its own object and keeps a list of the ones handed
 * out. InitBox spawns, places and lists a box; DespawnBoxItem returns one and retry returns the
 * lot. Boxes can be lent only after Awake has found the pool; without it InitBox gives nullptr.
 */
#include "game/bridge/BoxItemPoolManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/SpawnPool.h"
#include "game/bridge/BoxItem.h"

using namespace vt;

SpawnPool* BoxItemPoolManager::pool() const { return pool_.get(); }

void BoxItemPoolManager::Awake() {
    instance = this;
    pool_ = gameObject().getComponent<SpawnPool>();
    if (!pool_) Log::errorf("%s has no pool of its own", gameObject().name().c_str());
}

void BoxItemPoolManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

BoxItem* BoxItemPoolManager::InitBox(Vec3 startPos, Vec3 endPos, bool flagMove, float timeTween, bool isFront,
                                     float scale, BoxCenterFlagDirection dir) {
    SpawnPool* pool = pool_.get();
    if (!pool) return nullptr;
    GameObject* item = pool->spawn(kTemplateName);
    if (!item) return nullptr;
    auto* box = item->getComponent<BoxItem>();
    if (!box) {
        Log::errorf("BoxItemPoolManager: the %s template has no BoxItem", kTemplateName);
        // The object is already spawned but not yet listed, so it goes back here; retry would
        // never find it.
        pool->despawn(item);
        return nullptr;
    }
    item->transform().setLocalPosition(startPos);
    box->Init(endPos, flagMove, timeTween, isFront, scale, dir);
    listCurrent.emplace_back(box);
    return box;
}

void BoxItemPoolManager::DespawnBoxItem(BoxItem* box) {
    if (!box) return;
    const auto listed = std::find(listCurrent.begin(), listCurrent.end(), Ref<BoxItem>(box));
    if (listed != listCurrent.end()) listCurrent.erase(listed);
    // The spawned test makes a second return of the same box do nothing, for example after retry
    // has already taken it.
    if (SpawnPool* pool = pool_.get(); pool && pool->isSpawned(&box->gameObject())) pool->despawn(&box->gameObject());
}

void BoxItemPoolManager::retry() {
    StopAllCoroutines();
    SpawnPool* pool = pool_.get();
    for (const Ref<BoxItem>& box : listCurrent) {
        if (pool && box && pool->isSpawned(&box->gameObject())) pool->despawn(&box->gameObject());
    }
    listCurrent.clear();
}
