#pragma once
// Takes the window system's events once a frame and turns them into the game's: the left mouse button
// is finger 0 (and the mouse), touch-screen fingers get the next free ids, positions are pixels of the
// drawable with the origin at the bottom left and y up; Escape is the back key; held left and right
// arrows tilt the accelerometer's x towards −1 or 1 and it eases back to 0 when let go; closing the
// window asks the engine to quit; a resize reaches the window (and so the engine's screen size). Game
// pads are read too (Gamepads), plugged in before the window opened or while it is open.
#include <functional>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Gamepads.h"
#include "engine/platform/InputFeed.h"

namespace vt {

class Engine;
class GameWindow;

class EventPump {
public:
    explicit EventPump(GameWindow& window);

    // Handles every pending event. `deltaSeconds` (real time) moves the arrow-key tilt.
    void pump(Engine& engine, float deltaSeconds);

    // Where input goes; empty sends it to the engine's InputSystem.
    std::function<void(const InputEvent&)> sink;
    // How fast the arrow keys tilt, in units of x per second.
    float tiltRate = 3.0f;

    bool quitRequested() const { return quit_; }
    bool resizedLastPump() const { return resized_; }
    float tilt() const { return feed_.tilt(); }
    const Gamepads& gamepads() const { return pads_; }

private:
    Vec2 toPixels(float windowX, float windowY) const;

    GameWindow& window_;
    bool quit_ = false;
    bool resized_ = false;
    InputFeed feed_;
    Gamepads pads_;
};

}  // namespace vt
