#pragma once
// Making tweens on the current engine. Transform tweens read their start value when they start (the
// first frame after they are made, or the end of their delay), run in scaled game time with an
// out-quad ease unless told otherwise, and die silently when their object is destroyed.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace vt {

class GameObject;
class Transform;

class Tweens {
public:
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    // World position.
    static Tween move(Transform& target, Vec3 to, float duration);
    static Tween localMove(Transform& target, Vec3 to, float duration);
    // One axis of the local position; the other two are left to whoever else moves them.
    static Tween localMoveX(Transform& target, float to, float duration);
    static Tween localMoveY(Transform& target, float to, float duration);
    static Tween localMoveZ(Transform& target, float to, float duration);
    // World and local rotation to Euler angles in degrees.
    static Tween rotate(Transform& target, Vec3 toEuler, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween localRotate(Transform& target, Vec3 toEuler, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween scale(Transform& target, Vec3 to, float duration);
    // Swells the local scale by `strength` and springs back to where it was, swinging `vibrato` times a
    // second (at least once out and back); `elasticity` (0 to 1) is how far each swing goes below the
    // start scale compared with how far it went above. Linear unless eased otherwise: the swings are
    // the shape. A new punch on an object whose earlier punch still runs completes the earlier one
    // first, so repeated punches never leave the scale grown.
    static Tween punchScale(Transform& target, Vec3 strength, float duration, int vibrato = 10, float elasticity = 1.0f);
    // Any value: colours, alpha, counters. `setter` gets the eased value every frame.
    static Tween value(float from, float to, float duration, std::function<void(float)> setter);

    // Ends every tween tied to `target`; returns how many there were.
    static int kill(const GameObject& target, bool complete = false);
    static int kill(const Transform& target, bool complete = false);
    static int killAll(bool complete = false);
    // Tweens alive on the current engine (playing, paused or in their delay).
    static int activeCount();
};

}  // namespace vt
