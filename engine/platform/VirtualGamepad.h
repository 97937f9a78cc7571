#pragma once
// A game pad made in software, as the platform sees a real one plugged in: on the desktop an SDL
// virtual game controller. Tests and the pad bot press its buttons and move its sticks; the game
// reads it through Gamepads like any other pad. Needs Gamepads started first; in the browser there is
// none (attach fails).
#include <string>

#include "engine/input/InputEvent.h"

namespace vt {

class VirtualGamepad {
public:
    VirtualGamepad() = default;
    ~VirtualGamepad() { detach(); }
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    // Plugs the pad in; false, with `error`, when the platform cannot make one.
    bool attach(std::string* error = nullptr);
    // Pulls it out.
    void detach();
    bool attached() const { return index_ >= 0; }

    void setButton(PadButton button, bool down);
    // A stick from -1 to 1 with y up, a trigger from 0 to 1.
    void setAxis(PadAxis axis, float value);

private:
    int index_ = -1;
    void* joystick_ = nullptr;
};

}  // namespace vt
