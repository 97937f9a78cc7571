#pragma once
#include <cstdint>

// How close to the centre mark of the next box a bridge ended.
enum class ScoreGetLevelInfo : std::int32_t {
    Good = 0,
    Great = 1,
    Excellent = 2,
};
