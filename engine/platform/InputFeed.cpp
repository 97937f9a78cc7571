/*
 * Turns pointer, touch and key input into the game's events and sends them through Out. Presses
 * and lifts update the remembered state, which decides the finger ids, whether mouse moves are
 * also touches, and where the tilt is heading.
 */
#include "engine/platform/InputFeed.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace vt {

void InputFeed::Out::operator()(const InputEvent& event) const {
    if (sink) {
        sink(event);
    } else {
        engine.ensureSystem<InputSystem>().feed(event);
    }
}

void InputFeed::mouseMove(const Out& out, Vec2 p) const {
    using T = InputEvent::Type;
    out(InputEvent::touch(T::MouseMove, 0, p.x, p.y));
    if (mouseFingerDown_) out(InputEvent::touch(T::TouchMove, 0, p.x, p.y));
}

void InputFeed::mouseButton(const Out& out, int button, bool down, Vec2 p) {
    using T = InputEvent::Type;
    out(InputEvent::touch(down ? T::MouseDown : T::MouseUp, button, p.x, p.y));
    // Sends a touch just when the button's state changes, so a repeated press or release gives no
    // second TouchDown or TouchUp.
    if (button == 0 && down != mouseFingerDown_) {
        mouseFingerDown_ = down;
        out(InputEvent::touch(down ? T::TouchDown : T::TouchUp, 0, p.x, p.y));
    }
}

void InputFeed::touch(const Out& out, std::int64_t platformFinger, InputEvent::Type phase, Vec2 p) {
    const int id = fingerFor(platformFinger, phase == InputEvent::Type::TouchDown);
    // A move or lift from a finger whose press was not seen has no id and is dropped.
    if (id < 0) return;
    out(InputEvent::touch(phase, id, p.x, p.y));
    // The slot is freed after the lift is sent; from then on its id can go to a new finger.
    if (phase == InputEvent::Type::TouchUp) {
        std::erase_if(fingers_, [&](const FingerSlot& f) { return f.platform == platformFinger; });
    }
}

void InputFeed::key(const Out& out, Key key, bool down) {
    using T = InputEvent::Type;
    if (key == Key::Left) leftHeld_ = down;
    if (key == Key::Right) rightHeld_ = down;
    out(InputEvent::key(down ? T::KeyDown : T::KeyUp, key));
}

void InputFeed::tiltTowardsArrows(const Out& out, float rate, float deltaSeconds) {
    // Both arrows held cancel out to 0.
    const float target = (rightHeld_ ? 1.0f : 0.0f) - (leftHeld_ ? 1.0f : 0.0f);
    tilt_ = math::moveTowards(tilt_, target, rate * std::max(0.0f, deltaSeconds));
    if (tilt_ != sentTilt_) {
        sentTilt_ = tilt_;
        // z is chosen to keep the vector's length at 1. At rate 3 and 0.1 s, tilt goes from 0 to
        // 0.3 and z becomes about -0.954; max guards the root against rounding below 0.
        out(InputEvent::acceleration(tilt_, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - tilt_ * tilt_))));
    }
}

int InputFeed::fingerFor(std::int64_t platformFinger, bool allocate) {
    for (const FingerSlot& f : fingers_) {
        if (f.platform == platformFinger) return f.id;
    }
    if (!allocate) return -1;
    // The lowest id neither another finger nor the mouse holds.
    int id = 0;
    // Tries 0, 1, 2 and so on until one is free; the break leaves before ++id. With the mouse
    // holding 0 and a finger holding 1, the new finger gets 2.
    for (bool taken = true; taken; ++id) {
        taken = id == 0 && mouseFingerDown_;
        for (const FingerSlot& f : fingers_) taken = taken || f.id == id;
        if (!taken) break;
    }
    fingers_.push_back(FingerSlot{platformFinger, id});
    return id;
}

}  // namespace vt
