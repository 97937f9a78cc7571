#pragma once
// A handle to a running tween, made by the `Tweens` functions and owned by the tween system. A handle
// is an index and a serial number: once its tween has ended (finished, killed, or its target object
// destroyed) the handle reads as inactive and every call on it does nothing, so keeping one around is
// always safe. Settings chain:
//     Tweens::localMove(box, target, 1.5f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
// Delay and relative targets count only when set before the tween starts (the first frame after it is
// made, or the end of its delay); the rest can change at any time.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace vt {

class GameObject;

enum class LoopType : std::uint8_t {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // odd loops run backwards: there and back again (ping-pong)
    Incremental,  // every loop carries on from where the last one ended, by the same change
};

enum class RotateMode : std::uint8_t {
    Shortest,  // the shortest way to the target orientation, never more than half a turn
    FullTurn,  // the Euler angles as given: turning z from 0 to 720 spins twice
};

class Tween {
public:
    Tween() = default;

    Tween setEase(Ease curve) const;
    Tween setDelay(float seconds) const;
    // `count` loops in all (1 plays once), or -1 for endless.
    Tween setLoops(int count, LoopType type = LoopType::Restart) const;
    // The target is taken as an offset from the value at the start.
    Tween setRelative(bool relative = true) const;
    // Runs in real time, untouched by the time scale (and by a time scale of 0).
    Tween setUnscaledTime(bool unscaled = true) const;
    // Ties a value tween to an object: it dies silently with it and `Tweens::kill(object)` stops it.
    // Transform tweens are tied to their object already.
    Tween setTarget(GameObject& target) const;
    // Called once when the tween reaches its end, or is killed with completion; never when it is killed
    // without completion or dies with its target.
    Tween onComplete(std::function<void()> callback) const;
    // Called after every frame's new value has been applied.
    Tween onUpdate(std::function<void()> callback) const;

    void pause() const;
    void play() const;  // resumes a paused tween where it stood
    // Ends the tween. With `complete` it first jumps to its end value (for an endless tween, the end of
    // the loop under way) and calls its completion callback.
    void kill(bool complete = false) const;

    bool isActive() const;
    bool isPlaying() const;  // active and not paused (waiting out a delay counts as playing)
    int completedLoops() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenSystem;
    Tween(std::uint32_t slot, std::uint32_t serial) : slot_(slot), serial_(serial) {}

    std::uint32_t slot_ = 0;
    std::uint32_t serial_ = 0;  // 0 never names a tween
};

}  // namespace vt
