#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace vt {
namespace {

// One counter for the whole process, so a handle can never be mistaken for a later tween in the same
// slot, not even one of another engine.
std::uint32_t g_nextSerial = 1;

std::uint32_t nextSerial() {
    const std::uint32_t serial = g_nextSerial++;
    if (g_nextSerial == 0) g_nextSerial = 1;
    return serial;
}

// A punch's offset at progress t, in units of its strength. The motion passes through `swings`
// waypoints at equal spacing: out to the full strength, back past the start by `elasticity` of the
// (shrinking) amplitude, out again, and so on, ending at rest. Each leg eases in and out, so the
// wobble has no corners.
float punchOffset(float t, int swings, float elasticity) {
    const int last = swings - 1;
    auto waypoint = [last, elasticity](int k) {
        if (k < 0 || k >= last) return 0.0f;
        const float amplitude = 1.0f - static_cast<float>(k) / static_cast<float>(last);
        return (k % 2 == 0) ? amplitude : -amplitude * elasticity;
    };
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(swings);
    const int leg = std::min(last, static_cast<int>(scaled));
    const float u = scaled - static_cast<float>(leg);
    const float smooth = 0.5f * (1.0f - std::cos(math::kPi * u));
    const float a = waypoint(leg - 1);
    const float b = waypoint(leg);
    return a + (b - a) * smooth;
}

// The turn of `degrees` about one world axis (0 x, 1 y, 2 z), as `math::euler` builds its rotations.
Quat axisTurn(int axis, float degrees) {
    const float half = 0.5f * degrees * math::kDeg2Rad;
    const float s = std::sin(half);
    Quat q{std::cos(half), 0.0f, 0.0f, 0.0f};
    q[axis] = s;  // glm stores x, y, z, then w
    return q;
}

// Euler angles read back from a rotation lie in [0, 360); one a hair below 360 is really 0, and a
// full-turn rotation must not spin a whole extra turn because of it.
Vec3 settledEuler(Vec3 degrees) {
    for (int axis = 0; axis < 3; ++axis) {
        if (degrees[axis] > 360.0f - 0.01f) degrees[axis] = 0.0f;
    }
    return degrees;
}

}  // namespace

TweenSystem& TweenSystem::current() { return Engine::current().ensureSystem<TweenSystem>(); }

TweenSystem* TweenSystem::currentOrNull() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->system<TweenSystem>() : nullptr;
}

// ---------------------------------------------------------------- records

Tween TweenSystem::create(Kind kind, GameObject* target, float duration) {
    std::uint32_t slot = 0;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Record& r = slots_[slot];
    r = Record{};
    r.serial = nextSerial();
    r.kind = kind;
    r.ease = Tweens::kDefaultEase;
    r.duration = std::max(0.0f, duration);
    if (target) {
        r.tied = true;
        r.target = target;
    }
    active_.push_back(slot);
    return Tween(slot, r.serial);
}

TweenSystem::Record& TweenSystem::createOn(Kind kind, Transform& target, Vec3 goal, float duration, Tween& handle) {
    handle = create(kind, &target.gameObject(), duration);
    Record& r = slots_[handle.slot_];
    r.goal = goal;
    return r;
}

void TweenSystem::completePunches(const GameObject& target) {
    const ObjectId id = target.id();
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = slots_[active_[i]];
        if (r.kind == Kind::PunchScale && r.target.id() == id) kill(r, true);
    }
}

TweenSystem::Record* TweenSystem::find(const Tween& handle) {
    if (handle.serial_ == 0 || handle.slot_ >= slots_.size()) return nullptr;
    Record& r = slots_[handle.slot_];
    return r.serial == handle.serial_ ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::find(const Tween& handle) const {
    if (handle.serial_ == 0 || handle.slot_ >= slots_.size()) return nullptr;
    const Record& r = slots_[handle.slot_];
    return r.serial == handle.serial_ ? &r : nullptr;
}

bool TweenSystem::alive(const Record& r) const { return r.serial != 0 && (!r.tied || r.target.get() != nullptr); }

void TweenSystem::retire(Record& r) {
    if (r.serial == 0) return;
    r.serial = 0;
    ++retired_;
}

void TweenSystem::compact() {
    if (retired_ == 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t slot = active_[i];
        Record& r = slots_[slot];
        if (r.serial != 0) {
            active_[out++] = slot;
            continue;
        }
        // Only now, with no callback running, do the ended tween's callbacks go.
        r.setter = nullptr;
        r.completed = nullptr;
        r.updated = nullptr;
        r.target.reset();
        free_.push_back(slot);
    }
    active_.resize(out);
    retired_ = 0;
}

// ---------------------------------------------------------------- the frame

void TweenSystem::animate(float deltaTime, float unscaledDeltaTime) {
    // Tweens made by callbacks during the walk are appended past `count` and start next frame.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = slots_[active_[i]];
        if (r.serial == 0) continue;
        if (r.tied && !r.target.get()) {
            retire(r);  // its object is gone: it ends without a word
            continue;
        }
        if (r.paused) continue;
        const float dt = r.unscaled ? unscaledDeltaTime : deltaTime;
        if (!(dt > 0.0f)) continue;

        const std::uint32_t serial = r.serial;
        const Step step = advance(r, dt);
        if (step == Step::Waiting || r.serial != serial) continue;
        if (r.updated) {
            r.updated();
            if (r.serial != serial) continue;
        }
        if (step == Step::Finished) finish(r);
    }
    compact();
}

TweenSystem::Step TweenSystem::advance(Record& r, float dt) {
    if (!r.started) {
        if (r.delayLeft > dt) {
            r.delayLeft -= dt;
            return Step::Waiting;
        }
        dt -= r.delayLeft;
        r.delayLeft = 0.0f;
        start(r);
    }
    if (r.duration <= 0.0f) {
        jumpToEnd(r);
        return Step::Finished;
    }
    r.position += dt;
    if (r.position >= r.duration) {
        const auto wraps = static_cast<std::int64_t>(r.position / r.duration);
        if (r.loops > 0 && r.loopsDone + wraps >= r.loops) {
            jumpToEnd(r);
            return Step::Finished;
        }
        if (r.loopType == LoopType::Incremental) shiftLoops(r, wraps);
        r.loopsDone += wraps;
        r.position -= static_cast<float>(wraps) * r.duration;
        if (r.position < 0.0f || r.position >= r.duration) r.position = 0.0f;
    }
    float progress = r.position / r.duration;
    if (r.loopType == LoopType::Yoyo && (r.loopsDone % 2) == 1) progress = 1.0f - progress;
    apply(r, progress);
    return Step::Running;
}

void TweenSystem::start(Record& r) {
    r.started = true;
    if (r.kind == Kind::Value) {
        if (r.relative) r.to.x = r.from.x + r.goal.x;
        else r.to.x = r.goal.x;
        return;
    }
    const Transform& t = r.target.get()->transform();
    switch (r.kind) {
        case Kind::Move:
            r.from = t.position();
            r.to = r.relative ? r.from + r.goal : r.goal;
            break;
        case Kind::LocalMove:
            r.from = t.localPosition();
            r.to = r.relative ? r.from + r.goal : r.goal;
            break;
        case Kind::LocalMoveAxis:
            r.from.x = t.localPosition()[r.axis];
            r.to.x = r.relative ? r.from.x + r.goal.x : r.goal.x;
            break;
        case Kind::Scale:
            r.from = t.localScale();
            r.to = r.relative ? r.from + r.goal : r.goal;
            break;
        case Kind::PunchScale:
            r.from = t.localScale();
            break;
        case Kind::Rotate:
        case Kind::LocalRotate: {
            const bool world = r.kind == Kind::Rotate;
            const Vec3 now = settledEuler(world ? t.eulerAngles() : t.localEulerAngles());
            const Vec3 target = r.relative ? now + r.goal : r.goal;
            if (r.rotateMode == RotateMode::FullTurn) {
                r.from = now;
                r.to = target;
                prepareTurns(r);
            } else {
                r.fromRotation = world ? t.rotation() : t.localRotation();
                r.toRotation = math::euler(target);
                prepareArc(r);
            }
            break;
        }
        case Kind::Value:
            break;
    }
}

void TweenSystem::jumpToEnd(Record& r) {
    const std::int64_t last = r.loops > 0 ? r.loops - 1 : r.loopsDone;
    if (r.loopType == LoopType::Incremental && last > r.loopsDone) shiftLoops(r, last - r.loopsDone);
    r.loopsDone = last;
    r.position = r.duration;
    const bool backwards = r.loopType == LoopType::Yoyo && (last % 2) == 1;
    apply(r, backwards ? 0.0f : 1.0f);
    if (r.loops > 0) r.loopsDone = r.loops;
}

void TweenSystem::shiftLoops(Record& r, std::int64_t loops) {
    if (loops <= 0 || r.kind == Kind::PunchScale) return;
    const bool quaternion =
        (r.kind == Kind::Rotate || r.kind == Kind::LocalRotate) && r.rotateMode == RotateMode::Shortest;
    if (quaternion) {
        // One loop turns by `step`; the next starts where it ended and turns by it again.
        const Quat step = r.toRotation * glm::inverse(r.fromRotation);
        const Quat turn = glm::angleAxis(glm::angle(step) * static_cast<float>(loops), glm::axis(step));
        r.fromRotation = glm::normalize(turn * r.fromRotation);
        r.toRotation = glm::normalize(turn * r.toRotation);
        prepareArc(r);
        return;
    }
    const Vec3 change = (r.to - r.from) * static_cast<float>(loops);
    r.from += change;
    r.to += change;
}

void TweenSystem::prepareArc(Record& r) {
    // q and -q are the same orientation; the short way lies between ends on the same hemisphere.
    float cosArc = glm::dot(r.fromRotation, r.toRotation);
    if (cosArc < 0.0f) {
        r.toRotation = -r.toRotation;
        cosArc = -cosArc;
    }
    if (cosArc > 0.9995f) {
        r.arc = 0.0f;
        r.inverseSinArc = 0.0f;
        return;
    }
    r.arc = std::acos(cosArc);
    r.inverseSinArc = 1.0f / std::sin(r.arc);
}

void TweenSystem::prepareTurns(Record& r) {
    r.turningAxes = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (r.from[axis] != r.to[axis]) r.turningAxes |= static_cast<std::uint8_t>(1u << axis);
        r.fixedTurn[axis] = axisTurn(axis, r.from[axis]);
    }
}

void TweenSystem::apply(Record& r, float progress) {
    const float e = ease::evaluate(r.ease, progress);
    // a·(1 − e) + b·e lands exactly on b at e = 1.
    auto mix = [e](auto a, auto b) { return a * (1.0f - e) + b * e; };
    if (r.kind == Kind::Value) {
        r.setter(mix(r.from.x, r.to.x));
        return;
    }
    Transform& t = r.target.get()->transform();
    switch (r.kind) {
        case Kind::Move:
            t.setPosition(mix(r.from, r.to));
            break;
        case Kind::LocalMove:
            t.setLocalPosition(mix(r.from, r.to));
            break;
        case Kind::LocalMoveAxis: {
            Vec3 p = t.localPosition();
            p[r.axis] = mix(r.from.x, r.to.x);
            t.setLocalPosition(p);
            break;
        }
        case Kind::Scale:
            t.setLocalScale(mix(r.from, r.to));
            break;
        case Kind::PunchScale:
            t.setLocalScale(r.from + r.goal * punchOffset(e, r.swings, r.elasticity));
            break;
        case Kind::Rotate:
        case Kind::LocalRotate: {
            Quat q{math::kIdentity};
            if (r.rotateMode == RotateMode::FullTurn) {
                Quat turn[3] = {r.fixedTurn[0], r.fixedTurn[1], r.fixedTurn[2]};
                for (int axis = 0; axis < 3; ++axis) {
                    if (r.turningAxes & (1u << axis)) turn[axis] = axisTurn(axis, mix(r.from[axis], r.to[axis]));
                }
                q = turn[1] * turn[0] * turn[2];  // the engine's Euler order: z, then x, then y
            } else if (e == 0.0f) {
                q = r.fromRotation;
            } else if (e == 1.0f) {
                q = r.toRotation;
            } else if (r.arc == 0.0f) {
                q = mix(r.fromRotation, r.toRotation);  // too close for the sphere to matter
            } else {
                q = r.fromRotation * (std::sin((1.0f - e) * r.arc) * r.inverseSinArc) +
                    r.toRotation * (std::sin(e * r.arc) * r.inverseSinArc);
            }
            if (r.kind == Kind::Rotate) t.setRotation(q);
            else t.setLocalRotation(q);
            break;
        }
        case Kind::Value:
            break;
    }
}

void TweenSystem::finish(Record& r) {
    retire(r);
    // The record keeps its callback until the frame's walk is over, so it may run from here even if
    // it makes or kills tweens.
    if (r.completed) r.completed();
}

void TweenSystem::kill(Record& r, bool complete) {
    if (r.serial == 0) return;
    if (!complete || (r.tied && !r.target.get())) {
        retire(r);
        return;
    }
    const std::uint32_t serial = r.serial;
    if (!r.started) start(r);
    jumpToEnd(r);
    if (r.serial != serial) return;
    if (r.updated) {
        r.updated();
        if (r.serial != serial) return;
    }
    finish(r);
}

// ---------------------------------------------------------------- queries and bulk kills

int TweenSystem::activeCount() const {
    int n = 0;
    for (const std::uint32_t slot : active_) {
        if (alive(slots_[slot])) ++n;
    }
    return n;
}

int TweenSystem::killAll(bool complete) {
    int n = 0;
    // Tweens made by completion callbacks meanwhile are left running.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = slots_[active_[i]];
        if (!alive(r)) continue;
        kill(r, complete);
        ++n;
    }
    return n;
}

int TweenSystem::killTarget(const GameObject& target, bool complete) {
    int n = 0;
    const ObjectId id = target.id();
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = slots_[active_[i]];
        if (!r.tied || !(r.target.id() == id) || !alive(r)) continue;
        kill(r, complete);
        ++n;
    }
    return n;
}

}  // namespace vt
