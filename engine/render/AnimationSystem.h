#pragma once
// Advances every enabled Animation once a frame, in the engine's animation step (after Update and the
// timed sequences, before LateUpdate).
#include <vector>

#include "engine/core/EngineSystem.h"

namespace vt {

class Animation;

class AnimationSystem final : public EngineSystem {
public:
    void animate(float deltaTime, float unscaledDeltaTime) override;
    // After the tweens, which share the step.
    int order() const override { return 10; }

private:
    std::vector<Animation*> snapshot_;
};

}  // namespace vt
