/*
 * Turns a segment's type and number into a position in the pool's template list, spawns that
 * template under a floor and hands the data to Helix_Item::InitData. Bad requests are refused
 * before anything is spawned. Segments go back one by one or all together through the base class.
 */
#include "game/helix/Helix_PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/SpawnPool.h"
#include "game/helix/Helix_Item.h"

using namespace vt;

Helix_PoolManager* Helix_PoolManager::instance = nullptr;

void Helix_PoolManager::Awake() {
    LanePoolManager::Awake();
    instance = this;
}

void Helix_PoolManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Helix_Item* Helix_PoolManager::InitHelix(GameObject* parent, int type, int typeIndex, float pos, float rot, float scale,
                                         bool whetherRotate, bool rotDirRight, float startRot, float endRot) {
    if (type != 0 && type != 1) {
        Log::errorf("Helix segment of type %d: only 0 (normal) and 1 (obstacle) exist", type);
        return nullptr;
    }
    // Normal 2 is list position 2, obstacle 2 is position 6.
    const int listPosition = type == 0 ? typeIndex : typeIndex + kObstacleListStart;
    SpawnPool* segments = pool();
    // The list position alone is not enough: obstacle -1 would land on normal 3, and normal 4 on
    // obstacle 0.
    if (!segments || typeIndex < 0 || listPosition >= segments->templateCount() ||
        (type == 0 && typeIndex >= kObstacleListStart)) {
        Log::errorf("Helix segment: no template %d of type %d", typeIndex, type);
        return nullptr;
    }
    SpawnOptions options;
    options.parent = parent;
    GameObject* made = SpawnListed(listPosition, options);
    Helix_Item* item = made ? made->getComponent<Helix_Item>() : nullptr;
    if (!item) return nullptr;
    // Runs after the spawn has set the parent, since the position, turn and scale are local to the
    // floor.
    item->InitData(type, typeIndex, pos, rot, scale, whetherRotate, rotDirRight, startRot, endRot);
    return item;
}

void Helix_PoolManager::DespawnHelixItem(GameObject* segment) { TakeBack(segment); }

void Helix_PoolManager::Reset() { TakeBackAll(); }
