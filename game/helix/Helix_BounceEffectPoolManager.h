#pragma once
// The ring that flashes over the ball where it bounces, in the overlay's space; each lives 1 s.
#include "engine/core/Math.h"
#include "game/lane/LanePoolManager.h"

class Helix_BounceEffectPoolManager final : public LanePoolManager {
public:
    static Helix_BounceEffectPoolManager* instance;
    static constexpr float kLifetime = 1.0f;

    // Shown only while the round is in play.
    vt::GameObject* InitEffect(vt::Vec3 pos);
    void Reset();

protected:
    void Awake() override;
    void OnDestroy() override;
};
