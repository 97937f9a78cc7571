#pragma once
// One thing a player did, as the platform layer (or a test, or a replay) reports it. Positions are
// pixels with the origin at the bottom left and y up. A game pad's buttons and axes come as their own
// events, in the layout of a common console pad (A at the bottom of the four face buttons).
#include <cstdint>

namespace vt {

enum class Key : std::uint8_t { Escape, Left, Right, Up, Down, Space, Enter, A, D, Count };

enum class PadButton : std::uint8_t {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
// Sticks run from -1 to 1 with y up; triggers from 0 (let go) to 1.
enum class PadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

struct InputEvent {
    enum class Type : std::uint8_t {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        KeyDown,
        KeyUp,
        Acceleration,
        PadButtonDown,  // id: PadButton
        PadButtonUp,
        PadAxis,        // id: PadAxis, x: its value
        PadAdded,       // a pad was plugged in (id: the platform's number for it)
        PadRemoved,
    };
    Type type = Type::TouchDown;
    int id = 0;  // finger id, mouse button or Key
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static InputEvent touch(Type type, int finger, float x, float y) { return {type, finger, x, y, 0.0f}; }
    static InputEvent key(Type type, Key k) { return {type, static_cast<int>(k), 0.0f, 0.0f, 0.0f}; }
    static InputEvent acceleration(float x, float y, float z) { return {Type::Acceleration, 0, x, y, z}; }
    static InputEvent pad(Type type, PadButton b) { return {type, static_cast<int>(b), 0.0f, 0.0f, 0.0f}; }
    static InputEvent axis(PadAxis a, float value) { return {Type::PadAxis, static_cast<int>(a), value, 0.0f, 0.0f}; }
    static constexpr Type kLastType = Type::PadRemoved;
};

}  // namespace vt
