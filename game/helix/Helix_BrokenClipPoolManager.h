#pragma once
// Loose pieces of ring dropped into the world, each lying 3 s; kept for effects beyond the round's own.
#include "engine/core/Math.h"
#include "game/lane/LanePoolManager.h"

class Helix_BrokenClipPoolManager final : public LanePoolManager {
public:
    static Helix_BrokenClipPoolManager* instance;
    static constexpr float kLifetime = 3.0f;
    static constexpr int kDefaultClip = 5;

    vt::GameObject* InitEffect(vt::Vec3 pos);
    vt::GameObject* RandomBrokenClip(int templateIndex, vt::Vec3 pos);
    void Reset();

protected:
    void Awake() override;
    void OnDestroy() override;
};
