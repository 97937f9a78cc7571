#pragma once
#include <cstdint>

// What the bridge screen's dialog is for.
enum class DialogeTypeRollerMode : std::int32_t {
    BuyDaoJu = 0,  // buy one hint
    ReAlive = 1,   // continue after a fall
};
