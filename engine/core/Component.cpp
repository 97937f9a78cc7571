/*
 * Turns changes of enabling, activity and destruction into lifecycle hooks. refreshLive compares
 * the wanted state with live_ and, when they differ, updates the tree version and the engine's
 * list of behaviours before it calls the hook; destroyNow takes the same leaving steps, then marks
 * the component as destroyed.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace vt {

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refreshLive();
}

void Component::refreshLive() {
    if (destroyed_ || !owner_->isBorn()) return;
    const bool activeObject = owner_->activeInHierarchy();
    if (activeObject && !awake_) {
        awake_ = true;
        Awake();
        // Awake may have deactivated the object or disabled this component.
        if (destroyed_ || !owner_->activeInHierarchy()) return;
    }
    // Worked out afresh after Awake, which may itself have called setEnabled. If such a nested
    // call already made the component live, the next line returns and OnEnable does not run a
    // second time.
    const bool shouldBeLive = awake_ && enabled_ && owner_->activeInHierarchy();
    if (shouldBeLive == live_) return;
    live_ = shouldBeLive;
    bumpTreeVersion();
    auto* behaviour = dynamic_cast<Behaviour*>(this);
    Engine* engine = Engine::currentOrNull();
    if (live_) {
        if (behaviour && engine) engine->addLive(behaviour);
        OnEnable();
    } else {
        if (behaviour && engine) {
            engine->removeLive(behaviour);
            engine->stopAllCoroutines(behaviour);
        }
        OnDisable();
    }
}

void Component::destroyNow() {
    if (destroyed_) return;
    if (live_) {
        live_ = false;
        bumpTreeVersion();
        if (auto* behaviour = dynamic_cast<Behaviour*>(this)) {
            if (Engine* engine = Engine::currentOrNull()) {
                engine->removeLive(behaviour);
                engine->stopAllCoroutines(behaviour);
            }
        }
        OnDisable();
    }
    destroyed_ = true;
    bumpTreeVersion();
    if (awake_) OnDestroy();
}

}  // namespace vt
