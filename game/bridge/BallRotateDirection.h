#pragma once
#include <cstdint>

// Which diagonal the ball rolls along: Right is (+1, 0, +1), Left is (-1, 0, +1).
enum class BallRotateDirection : std::int32_t {
    Right = 0,
    Left = 1,
};
