#pragma once
// Hands out tower segments from the scene's segment pool. Its templates are listed normal 0-3 first
// (list positions 0-3), then the obstacles (obstacle n at position n + 4).
#include "game/lane/LanePoolManager.h"

class Helix_Item;

class Helix_PoolManager final : public LanePoolManager {
public:
    static Helix_PoolManager* instance;
    static constexpr int kObstacleListStart = 4;

    // A segment of template `typeIndex` of its type, made a child of `parent` and set up; nullptr
    // (logged) for a type other than 0 or 1 or a template the pool does not have.
    Helix_Item* InitHelix(vt::GameObject* parent, int type, int typeIndex, float pos, float rot, float scale,
                          bool whetherRotate, bool rotDirRight, float startRot, float endRot);
    void DespawnHelixItem(vt::GameObject* segment);
    void Reset();

protected:
    void Awake() override;
    void OnDestroy() override;
};
