#pragma once
// The splash marks the ball leaves where it bounces: at most nine stay, the oldest goes first.
#include "engine/core/Math.h"
#include "game/lane/LanePoolManager.h"

class Helix_ShadowPoolManager final : public LanePoolManager {
public:
    static Helix_ShadowPoolManager* instance;
    static constexpr int kMaxMarks = 9;
    static constexpr float kMarkScale = 0.05f;

    vt::GameObject* InitShadowEffect(vt::Vec3 pos);
    void Reset();

protected:
    void Awake() override;
    void OnDestroy() override;
};
