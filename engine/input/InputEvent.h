#pragma once
// One thing a player did, as the platform layer (or a test, or a replay) reports it. Positions are
// pixels with the origin at the bottom left and y up.
#include <cstdint>

namespace vt {

enum class Key : std::uint8_t { Escape, Left, Right, Up, Down, Space, Enter, Count };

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
    };
    Type type = Type::TouchDown;
    int id = 0;  // finger id, mouse button or Key
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static InputEvent touch(Type type, int finger, float x, float y) { return {type, finger, x, y, 0.0f}; }
    static InputEvent key(Type type, Key k) { return {type, static_cast<int>(k), 0.0f, 0.0f, 0.0f}; }
    static InputEvent acceleration(float x, float y, float z) { return {Type::Acceleration, 0, x, y, z}; }
};

}  // namespace vt
