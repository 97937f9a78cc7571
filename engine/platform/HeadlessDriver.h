#pragma once
// Runs the engine with no window, GPU or audio device at a fixed simulated frame rate, as fast as the
// CPU allows, and lets a test (or a bot) act as the player: touches, mouse, keys, tilt and messages
// from the native host. Every frame advances exactly 1/fps of simulated real time.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FrameTimeStats.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace vt {

class HeadlessDriver {
public:
    explicit HeadlessDriver(Engine& engine, int fps = 60);

    Engine& engine() { return engine_; }
    int fps() const { return fps_; }
    double frameSeconds() const { return 1.0 / fps_; }

    // Called before every frame the driver runs (bots feed their input here).
    void beforeEachFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }

    void step(int frames = 1);
    void stepSeconds(double simulatedSeconds);
    // Steps until `done` holds (checked after each frame) or `maxFrames` ran; true when it held.
    bool stepUntil(const std::function<bool()>& done, int maxFrames);

    // ---- a finger; positions in screen pixels, origin bottom left ----
    void touchBegan(int finger, Vec2 at);
    void touchMoved(int finger, Vec2 at);
    void touchEnded(int finger, Vec2 at);
    void touchCancelled(int finger, Vec2 at);
    // Presses at `from`, moves in a straight line to `to` over `frames` frames, releases there.
    void swipe(Vec2 from, Vec2 to, int frames, int finger = 0);
    // Presses and releases at one point.
    void tap(Vec2 at, int finger = 0);

    void mouse(InputEvent::Type type, Vec2 at, int button = 0);
    void key(Key k, bool down);
    void tilt(Vec3 acceleration);
    // A message from the native host, as it would arrive between frames.
    void hostMessage(std::string_view objectName, std::string_view method, std::string_view text);

    // CPU time of the frames run so far, in microseconds.
    const FrameTimeStats& frameCpuMicros() const { return frameCpuUs_; }

private:
    Engine& engine_;
    int fps_ = 60;
    std::function<void()> beforeFrame_;
    FrameTimeStats frameCpuUs_;
};

}  // namespace vt
