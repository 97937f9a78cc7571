#pragma once
#include <cstdint>

// The side of the centre line x = 0 a box stands on. A left box bridges along (+1, 0, +1), a right
// box along (-1, 0, +1); boxes alternate sides along the path.
enum class BoxCenterFlagDirection : std::int32_t {
    RightDirection = 0,
    LeftDirection = 1,
};
