#pragma once
#include <cstdint>

// What a tower segment does to the ball: a normal segment throws it up again, an obstacle ends the round.
enum class HelixType : std::int32_t {
    Normal = 0,
    Obstacle = 1,
};
