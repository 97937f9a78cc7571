#pragma once
// The long-lived root of the lane's pools (balls, rail balls, hole bursts and reward pop-ups). The boot
// scene makes it once; it survives every scene change, so pooled items are never made twice.
#include "engine/core/Behaviour.h"

class AllSpawnPoolRoot final : public vt::Behaviour {
public:
    static AllSpawnPoolRoot* instance;

    // Takes back the balls, the rail balls and the hole bursts (the screens call this when the player
    // leaves a mode).
    void retry();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool kept_ = false;
};
