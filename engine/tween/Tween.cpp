/*
 * Every call looks its record up afresh by slot and serial, and quietly does nothing if there is
 * no system or the serial no longer matches. Settings are written into the record, where the tween
 * system reads them as it walks its tweens each frame. The handle itself does not change, so the
 * methods are const and return a copy for chaining, even after the tween has ended.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace vt {

Tween Tween::setEase(Ease curve) const {
    if (TweenSystem* s = TweenSystem::currentOrNull()) {
        if (auto* r = s->find(*this)) r->ease = curve;
    }
    return *this;
}

Tween Tween::setDelay(float seconds) const {
    if (TweenSystem* s = TweenSystem::currentOrNull()) {
        // A negative delay counts as none. Once started, the delay has been used up and is not
        // read again.
        if (auto* r = s->find(*this); r && !r->started) r->delayLeft = std::max(0.0f, seconds);
    }
    return *this;
}

Tween Tween::setLoops(int count, LoopType type) const {
    if (TweenSystem* s = TweenSystem::currentOrNull()) {
        if (auto* r = s->find(*this)) {
            // Any negative count becomes -1, the endless mark, and 0 becomes 1, so a tween plays
            // at least once.
            r->loops = count < 0 ? -1 : std::max(1, count);
            r->loopType = type;
        }
    }
    return *this;
}

Tween Tween::setRelative(bool relative) const {
    if (TweenSystem* s = TweenSystem::currentOrNull()) {
        // The flag is read once, when the start turns the goal into an end value; later changes
        // would have no effect.
        if (auto* r = s->find(*this); r && !r->started) r->relative = relative;
    }
    return *this;
}

Tween Tween::setUnscaledTime(bool unscaled) const {
    if (TweenSystem* s = TweenSystem::currentOrNull()) {
        if (auto* r = s->find(*this)) r->unscaled = unscaled;
    }
    return *this;
}

Tween Tween::setTarget(GameObject& target) const {
    if (TweenSystem* s = TweenSystem::currentOrNull()) {
        if (auto* r = s->find(*this)) {
            // A transform tween takes its start value from its own object and writes back to it,
            // so another target would be moved from values that are not its own.
            if (r->kind != TweenSystem::Kind::Value) {
                Log::warningf("Tween: a transform tween stays on its own object, not \"%s\"", target.name().c_str());
            } else {
                // The tie must be set with the target: without it the system never checks whether
                // the object still exists.
                r->tied = true;
                r->target = &target;
            }
        }
    }
    return *this;
}

Tween Tween::onComplete(std::function<void()> callback) const {
    if (TweenSystem* s = TweenSystem::currentOrNull()) {
        // Replaces an earlier callback rather than adding to it.
        if (auto* r = s->find(*this)) r->completed = std::move(callback);
    }
    return *this;
}

Tween Tween::onUpdate(std::function<void()> callback) const {
    if (TweenSystem* s = TweenSystem::currentOrNull()) {
        if (auto* r = s->find(*this)) r->updated = std::move(callback);
    }
    return *this;
}

void Tween::pause() const {
    if (TweenSystem* s = TweenSystem::currentOrNull()) {
        // A paused tween is skipped by the frame walk, so a remaining delay stands still as well.
        if (auto* r = s->find(*this)) r->paused = true;
    }
}

void Tween::play() const {
    if (TweenSystem* s = TweenSystem::currentOrNull()) {
        if (auto* r = s->find(*this)) r->paused = false;
    }
}

void Tween::kill(bool complete) const {
    if (TweenSystem* s = TweenSystem::currentOrNull()) {
        // With completion, the update and completion callbacks run before this returns.
        if (auto* r = s->find(*this)) s->kill(*r, complete);
    }
}

bool Tween::isActive() const {
    const TweenSystem* s = TweenSystem::currentOrNull();
    const auto* r = s ? s->find(*this) : nullptr;
    // The lookup still succeeds between the object's destruction and the next frame's walk;
    // `alive` makes the handle read as inactive at once.
    return r && s->alive(*r);
}

bool Tween::isPlaying() const {
    const TweenSystem* s = TweenSystem::currentOrNull();
    const auto* r = s ? s->find(*this) : nullptr;
    return r && s->alive(*r) && !r->paused;
}

int Tween::completedLoops() const {
    const TweenSystem* s = TweenSystem::currentOrNull();
    const auto* r = s ? s->find(*this) : nullptr;
    // The count is 64-bit because endless tweens keep adding to it, so it is capped to fit an int.
    // An ended tween reads 0, even inside its own completion callback, since it is retired before
    // that runs.
    return r ? static_cast<int>(std::min<std::int64_t>(r->loopsDone, 0x7fffffff)) : 0;
}

}  // namespace vt
