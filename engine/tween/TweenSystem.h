#pragma once
// Owns every tween of one engine and advances them once a frame, after Update and the timed
// sequences. Tween records live in a pool of slots that are reused once a tween has ended, so a steady
// frame of tweens allocates nothing. Callbacks run on the main thread inside the frame; a tween made
// by a callback starts on the next frame.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace vt {

class GameObject;
class Transform;

class TweenSystem final : public EngineSystem {
public:
    // The current engine's tween system, made on first use.
    static TweenSystem& current();
    // The current engine's tween system if it has one.
    static TweenSystem* currentOrNull();

    void animate(float deltaTime, float unscaledDeltaTime) override;

    int activeCount() const;
    // Records made so far; ended tweens give theirs back for reuse.
    std::size_t capacity() const { return slots_.size(); }

    int killAll(bool complete);
    int killTarget(const GameObject& target, bool complete);

private:
    friend class Tween;
    friend class Tweens;

    enum class Kind : std::uint8_t { Move, LocalMove, LocalMoveAxis, Rotate, LocalRotate, Scale, PunchScale, Value };

    struct Record {
        std::uint32_t serial = 0;  // 0 while the slot is free or its tween has ended
        Kind kind = Kind::Value;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        RotateMode rotateMode = RotateMode::Shortest;
        std::uint8_t axis = 0;  // for LocalMoveAxis
        bool tied = false;      // has a target object it lives and dies with
        bool relative = false;
        bool unscaled = false;
        bool paused = false;
        bool started = false;
        Ref<GameObject> target;
        // As asked for: the target value, the offset of a relative tween, or a punch's strength.
        Vec3 goal{0.0f};
        // Resolved at the start: the current loop's end points (Euler degrees for full-turn
        // rotations; x only for one-axis moves and values; the resting scale of a punch).
        Vec3 from{0.0f};
        Vec3 to{0.0f};
        // Shortest-way rotations: the ends (on the same hemisphere) and the arc between them.
        Quat fromRotation{math::kIdentity};
        Quat toRotation{math::kIdentity};
        float arc = 0.0f;  // radians on the unit sphere; 0 when the ends are too close to tell apart
        float inverseSinArc = 0.0f;
        // Full-turn rotations: the turn about each axis that stays put, worked out once at the start;
        // only the axes that move are recomputed each frame.
        Quat fixedTurn[3] = {math::kIdentity, math::kIdentity, math::kIdentity};
        std::uint8_t turningAxes = 0;  // bit per axis
        int swings = 2;  // punch: moves out and back in all
        float elasticity = 1.0f;
        float duration = 0.0f;
        float delayLeft = 0.0f;
        float position = 0.0f;  // seconds into the current loop
        int loops = 1;          // -1: endless
        std::int64_t loopsDone = 0;
        std::function<void(float)> setter;
        std::function<void()> completed;
        std::function<void()> updated;
    };

    enum class Step : std::uint8_t { Waiting, Running, Finished };

    Tween create(Kind kind, GameObject* target, float duration);
    Record& createOn(Kind kind, Transform& target, Vec3 goal, float duration, Tween& handle);
    // Ends, completed, every punch still running on `target`.
    void completePunches(const GameObject& target);
    Record* find(const Tween& handle);
    const Record* find(const Tween& handle) const;
    bool alive(const Record& r) const;

    Step advance(Record& r, float dt);
    void start(Record& r);
    void jumpToEnd(Record& r);
    void shiftLoops(Record& r, std::int64_t loops);
    static void prepareArc(Record& r);
    static void prepareTurns(Record& r);
    // Sets the target to the value at `progress` (0..1) of the current loop. A value tween's setter
    // runs here, and may end this very tween: callers check the serial afterwards.
    void apply(Record& r, float progress);
    void kill(Record& r, bool complete);
    void finish(Record& r);
    void retire(Record& r);
    void compact();

    // Slots keep their address while the pool grows, so a callback running from one stays valid when
    // it makes new tweens.
    std::deque<Record> slots_;
    std::vector<std::uint32_t> active_;  // slots in use, in the order their tweens were made
    std::vector<std::uint32_t> free_;
    std::size_t retired_ = 0;  // ended tweens still listed in active_
};

}  // namespace vt
