/*
 * Steps the engine on the caller's thread and plays the part of the player. Frames run through
 * step, which calls the hook first and then times engine_.frame alone, so a bot's own work stays
 * out of the CPU statistics. The touch, mouse, key and tilt calls only feed an event and run no
 * frame; the caller steps afterwards, while swipe and tap do their own stepping.
 */
#include "engine/platform/HeadlessDriver.h"

#include <chrono>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/FrameClock.h"

namespace vt {

HeadlessDriver::HeadlessDriver(Engine& engine, int fps) : engine_(engine), fps_(fps > 0 ? fps : 60) {}

void HeadlessDriver::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (beforeFrame_) beforeFrame_();
        const double start = cpuClockMicros();
        engine_.frame(frameSeconds());
        frameCpuUs_.add(cpuClockMicros() - start);
    }
}

void HeadlessDriver::stepSeconds(double simulatedSeconds) {
    // Rounds to the nearest frame: 0.51 s at 60 fps is 30.6, plus 0.5 is 31.1, so 31 frames.
    const auto frames = static_cast<int>(simulatedSeconds * fps_ + 0.5);
    step(frames);
}

bool HeadlessDriver::stepUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is first asked after a frame, so one frame runs even if it already holds.
    for (int i = 0; i < maxFrames; ++i) {
        step();
        if (done()) return true;
    }
    return false;
}

void HeadlessDriver::touchBegan(int finger, Vec2 at) {
    Input::feed(InputEvent::touch(InputEvent::Type::TouchDown, finger, at.x, at.y));
}
void HeadlessDriver::touchMoved(int finger, Vec2 at) {
    Input::feed(InputEvent::touch(InputEvent::Type::TouchMove, finger, at.x, at.y));
}
void HeadlessDriver::touchEnded(int finger, Vec2 at) {
    Input::feed(InputEvent::touch(InputEvent::Type::TouchUp, finger, at.x, at.y));
}
void HeadlessDriver::touchCancelled(int finger, Vec2 at) {
    Input::feed(InputEvent::touch(InputEvent::Type::TouchCancel, finger, at.x, at.y));
}

void HeadlessDriver::swipe(Vec2 from, Vec2 to, int frames, int finger) {
    touchBegan(finger, from);
    step();
    const int n = frames > 0 ? frames : 1;
    for (int i = 1; i <= n; ++i) {
        // With n = 4 the finger is at 1/4, 1/2, 3/4 and the full way in successive frames. The
        // press and the release take a frame each, so the whole swipe lasts 6.
        touchMoved(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
        step();
    }
    touchEnded(finger, to);
    step();
}

void HeadlessDriver::tap(Vec2 at, int finger) {
    touchBegan(finger, at);
    step();
    touchEnded(finger, at);
    step();
}

void HeadlessDriver::mouse(InputEvent::Type type, Vec2 at, int button) {
    Input::feed(InputEvent{type, button, at.x, at.y, 0.0f});
}

void HeadlessDriver::key(Key k, bool down) {
    Input::feed(InputEvent::key(down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, k));
}

void HeadlessDriver::tilt(Vec3 a) { Input::feed(InputEvent::acceleration(a.x, a.y, a.z)); }

void HeadlessDriver::hostMessage(std::string_view objectName, std::string_view method, std::string_view text) {
    Application::sendMessage(objectName, method, text);
}

}  // namespace vt
