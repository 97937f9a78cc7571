#pragma once
#include <cstdint>

// The targets of one crazy level; -1 marks a target the level does not set.
struct Task {
    std::int32_t TargetScore = 0;
    std::int32_t TargetBonus = 0;
    std::int32_t TargetCombo = 0;
    std::int32_t TargetTickets = 0;
    std::int32_t TargetExtraBall = 0;
};
