/*
 * Turns the raw events fed since the last frame into one steady picture of touches, mouse, keys
 * and pads that holds for the whole frame. Events pile up in a queue; beginFrame clears the
 * one-frame flags, takes the queue and passes each event to apply, which changes the state or asks
 * for the event to wait. Waiting touch events are replayed ahead of newer ones in the next frame.
 * The list of touches that callers read is rebuilt last, from the tracked fingers.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace vt {

// The static Input calls come through here, so they read the state of whichever engine is current.
InputSystem& Input::system() { return Engine::current().ensureSystem<InputSystem>(); }

// Null when no tracked finger has this id. The pointer goes stale once fingers_ grows or is erased
// from.
InputSystem::Finger* InputSystem::finger(int id) {
    for (Finger& f : fingers_) {
        if (f.touch.fingerId == id) return &f;
    }
    return nullptr;
}

void InputSystem::beginFrame() {
    const float now = static_cast<float>(Engine::current().unscaledTime());

    // Touches that ended last frame are gone; the rest hold still until an event moves them.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    // This must follow the erase above: setting Stationary first would wipe the Ended and Canceled
    // marks, and lifted fingers would never leave the list.
    for (Finger& f : fingers_) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = Vec2{0.0f};
        f.changedThisFrame = false;
    }
    std::fill(std::begin(mouseDown), std::end(mouseDown), false);
    std::fill(std::begin(mouseUp), std::end(mouseUp), false);
    std::fill(std::begin(keyDown), std::end(keyDown), false);
    std::fill(std::begin(keyUp), std::end(keyUp), false);
    std::fill(std::begin(padDown), std::end(padDown), false);
    std::fill(std::begin(padUp), std::end(padUp), false);

    arrived_.swap(queued_);
    queued_.clear();
    // The observer sees newly arrived events only, not the deferred ones, so an event that waits
    // is still reported once.
    if (observer_) observer_(arrived_);

    // Events held back last frame go first, then the new ones. A finger that began (or ended) this
    // frame keeps its later events for the next frame, so every phase is seen once.
    std::vector<InputEvent> pending;
    // The swap leaves deferred_ empty, so whatever is pushed back in the loop belongs to the next
    // frame.
    pending.swap(deferred_);
    pending.insert(pending.end(), arrived_.begin(), arrived_.end());
    arrived_.clear();
    std::vector<int> heldFingers;
    for (const InputEvent& e : pending) {
        // Relies on the four touch types standing first in InputEvent::Type, with TouchCancel the
        // last of them.
        const bool touchEvent = e.type <= InputEvent::Type::TouchCancel;
        if (touchEvent && std::find(heldFingers.begin(), heldFingers.end(), e.id) != heldFingers.end()) {
            deferred_.push_back(e);
            continue;
        }
        if (!apply(e, now)) {
            deferred_.push_back(e);
            // Once one event of a finger waits, its later ones must wait too, or they would
            // overtake it. A down and up of finger 1 in one frame give Began now, Ended next
            // frame, and the finger is gone the frame after.
            if (touchEvent) heldFingers.push_back(e.id);
        }
    }

    visible_.clear();
    for (const Finger& f : fingers_) {
        // With multi-touch off only the finger at the front of the list is shown; the others are
        // still tracked.
        if (!multiTouchEnabled && !visible_.empty()) break;
        visible_.push_back(f.touch);
    }
}

// Only the touch cases return false, and a false may already have changed the finger, as a
// repeated press does.
bool InputSystem::apply(const InputEvent& e, float now) {
    using T = InputEvent::Type;
    const Vec2 at{e.x, e.y};
    switch (e.type) {
        case T::TouchDown: {
            lastDevice = InputDevice::Pointer;
            if (Finger* f = finger(e.id)) {
                // The finger already changed this frame, so the new press waits.
                if (f->changedThisFrame) return false;
                // A press on a finger we still think is down: the old touch ends first.
                f->touch.phase = TouchPhase::Ended;
                f->changedThisFrame = true;
                return false;
            }
            Finger f;
            f.touch.fingerId = e.id;
            f.touch.position = at;
            f.touch.phase = TouchPhase::Began;
            f.changedThisFrame = true;
            f.lastChange = now;
            fingers_.push_back(f);
            return true;
        }
        case T::TouchMove: {
            Finger* f = finger(e.id);
            if (!f) return true;  // a move with no press is dropped
            if (f->touch.phase == TouchPhase::Began && f->changedThisFrame) return false;
            if (f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) return true;
            // Moves within a frame add up: x going 10, 14, 20 gives a delta of 10.
            f->touch.deltaPosition += at - f->touch.position;
            f->touch.position = at;
            f->touch.phase = TouchPhase::Moved;
            f->touch.deltaTime = now - f->lastChange;
            f->lastChange = now;
            f->changedThisFrame = true;
            return true;
        }
        case T::TouchUp:
        case T::TouchCancel: {
            Finger* f = finger(e.id);
            if (!f) return true;
            // A lift straight after the press waits, so Began is seen for a frame.
            if (f->changedThisFrame && f->touch.phase == TouchPhase::Began) return false;
            f->touch.deltaPosition += at - f->touch.position;
            f->touch.position = at;
            f->touch.phase = e.type == T::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            f->touch.deltaTime = now - f->lastChange;
            f->lastChange = now;
            f->changedThisFrame = true;
            return true;
        }
        case T::MouseMove: mousePosition = at; return true;
        case T::MouseDown:
            lastDevice = InputDevice::Pointer;
            if (e.id >= 0 && e.id < 3) {
                mousePosition = at;
                // A repeated down while held gives no second press. Down and up in one frame set
                // both flags and leave held false.
                if (!mouseHeld[e.id]) mouseDown[e.id] = true;
                mouseHeld[e.id] = true;
            }
            return true;
        case T::MouseUp:
            if (e.id >= 0 && e.id < 3) {
                mousePosition = at;
                if (mouseHeld[e.id]) mouseUp[e.id] = true;
                mouseHeld[e.id] = false;
            }
            return true;
        case T::KeyDown:
            if (e.id >= 0 && e.id < static_cast<int>(Key::Count)) {
                lastDevice = InputDevice::Keys;
                if (!keyHeld[e.id]) keyDown[e.id] = true;
                keyHeld[e.id] = true;
            }
            return true;
        case T::KeyUp:
            if (e.id >= 0 && e.id < static_cast<int>(Key::Count)) {
                if (keyHeld[e.id]) keyUp[e.id] = true;
                keyHeld[e.id] = false;
            }
            return true;
        case T::Acceleration: acceleration = Vec3{e.x, e.y, e.z}; return true;
        case T::PadButtonDown:
            if (e.id >= 0 && e.id < static_cast<int>(PadButton::Count)) {
                lastDevice = InputDevice::Pad;
                if (!padHeld[e.id]) padDown[e.id] = true;
                padHeld[e.id] = true;
            }
            return true;
        case T::PadButtonUp:
            if (e.id >= 0 && e.id < static_cast<int>(PadButton::Count)) {
                if (padHeld[e.id]) padUp[e.id] = true;
                padHeld[e.id] = false;
            }
            return true;
        case T::PadAxis:
            if (e.id >= 0 && e.id < static_cast<int>(PadAxis::Count)) {
                const float v = std::clamp(e.x, -1.0f, 1.0f);
                // A small push, say 0.3, is stored but does not make the pad the last device used.
                if (std::fabs(v) >= kAxisPress) lastDevice = InputDevice::Pad;
                padAxis[e.id] = v;
            }
            return true;
        case T::PadAdded: padsConnected += 1; return true;
        case T::PadRemoved:
            padsConnected = std::max(0, padsConnected - 1);
            // A pad pulled out lets go of everything it held.
            for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
                if (padHeld[b]) padUp[b] = true;
                padHeld[b] = false;
            }
            std::fill(std::begin(padAxis), std::end(padAxis), 0.0f);
            return true;
    }
    return true;
}

}  // namespace vt
