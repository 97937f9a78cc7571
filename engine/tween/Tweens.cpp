/*
 * Makes tween records on the current engine's TweenSystem and hands back handles to them. The
 * system fills in what the kinds share, and a factory then sets only the fields its own kind adds.
 * Making a tween goes through current(), which creates the system on first use; killing and
 * counting go through currentOrNull(), so with no system they return 0 and create nothing.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace vt {
Tween Tweens::move(Transform& target, Vec3 to, float duration) {
    Tween handle;
    TweenSystem::current().createOn(TweenSystem::Kind::Move, target, to, duration, handle);
    return handle;
}

Tween Tweens::localMove(Transform& target, Vec3 to, float duration) {
    Tween handle;
    TweenSystem::current().createOn(TweenSystem::Kind::LocalMove, target, to, duration, handle);
    return handle;
}

Tween Tweens::localMoveX(Transform& target, float to, float duration) {
    Tween handle;
    TweenSystem::current().createOn(TweenSystem::Kind::LocalMoveAxis, target, Vec3{to, 0, 0}, duration, handle).axis = 0;
    return handle;
}

Tween Tweens::localMoveY(Transform& target, float to, float duration) {
    Tween handle;
    // The coordinate travels in x whichever axis moves: a move to y = 5 passes {5, 0, 0} and sets
    // axis 1.
    TweenSystem::current().createOn(TweenSystem::Kind::LocalMoveAxis, target, Vec3{to, 0, 0}, duration, handle).axis = 1;
    return handle;
}

Tween Tweens::localMoveZ(Transform& target, float to, float duration) {
    Tween handle;
    TweenSystem::current().createOn(TweenSystem::Kind::LocalMoveAxis, target, Vec3{to, 0, 0}, duration, handle).axis = 2;
    return handle;
}

Tween Tweens::rotate(Transform& target, Vec3 toEuler, float duration, RotateMode mode) {
    Tween handle;
    // Set after creation, yet in time: the rotation's end points are resolved only when the tween
    // starts.
    TweenSystem::current().createOn(TweenSystem::Kind::Rotate, target, toEuler, duration, handle).rotateMode = mode;
    return handle;
}

Tween Tweens::localRotate(Transform& target, Vec3 toEuler, float duration, RotateMode mode) {
    Tween handle;
    TweenSystem::current().createOn(TweenSystem::Kind::LocalRotate, target, toEuler, duration, handle).rotateMode = mode;
    return handle;
}

Tween Tweens::scale(Transform& target, Vec3 to, float duration) {
    Tween handle;
    TweenSystem::current().createOn(TweenSystem::Kind::Scale, target, to, duration, handle);
    return handle;
}

Tween Tweens::punchScale(Transform& target, Vec3 strength, float duration, int vibrato, float elasticity) {
    TweenSystem& system = TweenSystem::current();
    // A punch still swinging would hand its grown scale to the new one as the resting scale.
    system.completePunches(target.gameObject());
    Tween handle;
    TweenSystem::Record& r = system.createOn(TweenSystem::Kind::PunchScale, target, strength, duration, handle);
    r.ease = Ease::Linear;
    // Swings per second times seconds, rounded, and at least one out and one back: 10 over 0.25 s
    // is 2.5, so 3; 10 over 0.1 s is 1, raised to 2.
    r.swings = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * r.duration)));
    r.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return handle;
}

Tween Tweens::value(float from, float to, float duration, std::function<void(float)> setter) {
    // Calling an empty std::function throws, so it is refused here, before any record is made, and
    // the caller gets a default handle.
    if (!setter) {
        Log::error("Tweens::value: no setter, nothing to tween");
        return {};
    }
    TweenSystem& system = TweenSystem::current();
    // With no target object to tie it to, the tween must be killed through its handle before
    // anything its setter refers to goes away.
    const Tween handle = system.create(TweenSystem::Kind::Value, nullptr, duration);
    TweenSystem::Record& r = *system.find(handle);
    // There is no transform to read a start value from, so it is stored now; values use x alone.
    r.from.x = from;
    r.goal.x = to;
    r.setter = std::move(setter);
    return handle;
}

int Tweens::kill(const GameObject& target, bool complete) {
    TweenSystem* system = TweenSystem::currentOrNull();
    return system ? system->killTarget(target, complete) : 0;
}

// Works on the whole object, so it ends the object's tweens of every kind.
int Tweens::kill(const Transform& target, bool complete) { return kill(target.gameObject(), complete); }

int Tweens::killAll(bool complete) {
    TweenSystem* system = TweenSystem::currentOrNull();
    return system ? system->killAll(complete) : 0;
}

int Tweens::activeCount() {
    const TweenSystem* system = TweenSystem::currentOrNull();
    return system ? system->activeCount() : 0;
}

}  // namespace vt
