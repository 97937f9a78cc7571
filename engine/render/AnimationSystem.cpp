#include "engine/render/AnimationSystem.h"

#include "engine/render/Animation.h"

namespace vt {

void AnimationSystem::animate(float deltaTime, float unscaledDeltaTime) {
    // End callbacks may enable, disable or start other animations; walk a copy and skip the ones that
    // stopped being enabled meanwhile.
    snapshot_.assign(Animation::enabledAnimations().begin(), Animation::enabledAnimations().end());
    for (Animation* a : snapshot_) {
        if (a->isActiveAndEnabled() && a->isPlaying()) a->advance(deltaTime, unscaledDeltaTime);
    }
}

}  // namespace vt
