#pragma once
// What the desktop and the browser event pumps do alike with the pointer, touch and key events they
// have read: the left mouse button is finger 0 (and the mouse), touch-screen fingers get the lowest
// ids neither another finger nor the mouse holds, and held left and right arrows tilt the
// accelerometer's x towards -1 or 1, easing back to 0 when let go. Positions come in as pixels of the
// drawable with the origin at the bottom left. Events go to the pump's sink when it has one, else to
// the engine's InputSystem.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace vt {

class Engine;

class InputFeed {
public:
    using Sink = std::function<void(const InputEvent&)>;
    // Where this pump's events go.
    struct Out {
        Engine& engine;
        const Sink& sink;
        void operator()(const InputEvent& event) const;
    };

    void mouseMove(const Out& out, Vec2 p) const;
    // `button`: 0 left, 1 right, 2 any other.
    void mouseButton(const Out& out, int button, bool down, Vec2 p);
    // A touch-screen finger, known to the platform as `platformFinger`, comes down, moves or lifts.
    void touch(const Out& out, std::int64_t platformFinger, InputEvent::Type phase, Vec2 p);
    void key(const Out& out, Key key, bool down);
    // Once a pump: the arrow keys' tilt moves `rate` per second of `deltaSeconds` and is sent when
    // it changed.
    void tiltTowardsArrows(const Out& out, float rate, float deltaSeconds);

    float tilt() const { return tilt_; }

private:
    int fingerFor(std::int64_t platformFinger, bool allocate);

    bool leftHeld_ = false;
    bool rightHeld_ = false;
    float tilt_ = 0.0f;
    float sentTilt_ = 0.0f;
    struct FingerSlot {
        std::int64_t platform = 0;
        int id = 0;
    };
    std::vector<FingerSlot> fingers_;
    bool mouseFingerDown_ = false;
};

}  // namespace vt
