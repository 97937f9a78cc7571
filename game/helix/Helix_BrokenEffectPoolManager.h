#pragma once
// The pieces of a broken floor flying apart, in the overlay's space; red pieces join them when the
// floor held an obstacle. Each burst lives 1 s.
#include "engine/core/Math.h"
#include "game/lane/LanePoolManager.h"

class Helix_BrokenEffectPoolManager final : public LanePoolManager {
public:
    static Helix_BrokenEffectPoolManager* instance;
    static constexpr float kLifetime = 1.0f;

    // Shown only while the round is in play.
    vt::GameObject* InitEffect(vt::Vec3 pos, bool whetherHasObstacle);
    void Reset();

protected:
    void Awake() override;
    void OnDestroy() override;
};
