/*
 * Suspends coroutines at their awaits and decides, each time they are stepped, whether they may go
 * on. An await_transform overload records in the promise what is awaited; stepCoroutine later
 * tests that record through waitIsOver, or steps the awaited child first, and resumes the body
 * once the wait is over. Conditions for WaitUntil and WaitWhile travel separately, parked in a
 * shared table under a number until the await collects them.
 */
#include "engine/core/Coroutine.h"

#include <vector>

#include "engine/core/Time.h"

namespace vt {

using Wait = Coroutine::Wait;

namespace {
// Slot 0 stays empty so that ticket 0 can mean no condition. The first condition gets ticket 1;
// once taken, 1 goes on the free list and is handed out again before the table grows.
struct ParkedConditions {
    std::vector<std::function<bool()>> slots = std::vector<std::function<bool()>>(1);  // 0: none
    std::vector<std::uint32_t> free;
};
ParkedConditions& parked() {
    static ParkedConditions p;
    return p;
}
}  // namespace

std::uint32_t parkCondition(std::function<bool()> condition) {
    ParkedConditions& p = parked();
    std::uint32_t ticket = 0;
    if (!p.free.empty()) {
        ticket = p.free.back();
        p.free.pop_back();
    } else {
        ticket = static_cast<std::uint32_t>(p.slots.size());
        p.slots.emplace_back();
    }
    p.slots[ticket] = std::move(condition);
    return ticket;
}

std::function<bool()> takeCondition(std::uint32_t ticket) {
    ParkedConditions& p = parked();
    if (ticket == 0 || ticket >= p.slots.size()) return {};
    std::function<bool()> out = std::move(p.slots[ticket]);
    p.slots[ticket] = nullptr;
    p.free.push_back(ticket);
    return out;
}

// Destroying a parent also destroys the child it is waiting for, and through that child's promise
// any deeper ones.
Coroutine::promise_type::~promise_type() {
    if (child) child.destroy();
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::Seconds;
    // The deadline is fixed here on game time; the Realtime overload does the same on the unscaled
    // clock.
    until = Time::timeAsDouble() + static_cast<double>(w.seconds);
    frameSet = Time::frameCount();
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait::RealSeconds;
    until = Time::unscaledTimeAsDouble() + static_cast<double>(w.seconds);
    frameSet = Time::frameCount();
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
    wait = Wait::NextFrame;
    frameSet = Time::frameCount();
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(EndOfFrame) {
    wait = Wait::EndOfFrame;
    frameSet = Time::frameCount();
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Until;
    condition = takeCondition(w.ticket);
    frameSet = Time::frameCount();
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitWhile w) {
    wait = Wait::While;
    condition = takeCondition(w.ticket);
    frameSet = Time::frameCount();
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(Coroutine&& c) {
    wait = Wait::Child;
    // Takes over ownership of the frame, which then dies in stepCoroutine or with this promise.
    // The child runs at once up to its first wait.
    child = c.release();
    if (child) startCoroutineBody(child);
    return {};
}

void startCoroutineBody(Coroutine::Handle handle) {
    if (handle && !handle.done()) handle.resume();
}

namespace {

// The end-of-frame phase releases EndOfFrame waits and nothing else. In other phases the frame
// must have moved past frameSet, so even WaitForSeconds of 0 lasts until the next frame. A missing
// condition never ends an Until but ends a While on the next frame.
bool waitIsOver(Coroutine::promise_type& p, CoroutinePhase phase) {
    const std::uint64_t frame = Time::frameCount();
    if (phase == CoroutinePhase::EndOfFrame) return p.wait == Wait::EndOfFrame;
    switch (p.wait) {
        case Wait::None: return true;
        case Wait::Seconds: return frame > p.frameSet && Time::timeAsDouble() >= p.until;
        case Wait::RealSeconds: return frame > p.frameSet && Time::unscaledTimeAsDouble() >= p.until;
        case Wait::NextFrame: return frame > p.frameSet;
        case Wait::Until: return frame > p.frameSet && p.condition && p.condition();
        case Wait::While: return frame > p.frameSet && !(p.condition && p.condition());
        case Wait::EndOfFrame:
        case Wait::Child: return false;
    }
    return false;
}

}  // namespace

// Returns true once the body has finished. The phase is passed down to the child, and a child that
// finishes lets its parent resume within the same call.
bool stepCoroutine(Coroutine::Handle handle, CoroutinePhase phase) {
    Coroutine::promise_type& p = handle.promise();
    if (p.finished) return true;
    if (p.wait == Wait::Child) {
        if (p.child && !stepCoroutine(p.child, phase)) return false;
        if (p.child) p.child.destroy();
        p.child = {};
    } else if (!waitIsOver(p, phase)) {
        return false;
    }
    // Cleared before resuming, because the body may reach another await and record a new wait that
    // clearing afterwards would erase.
    p.wait = Wait::None;
    p.condition = nullptr;
    handle.resume();
    return p.finished;
}

}  // namespace vt
