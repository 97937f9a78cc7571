#pragma once
#include <cstdint>

// Which window an in-game screen (lane, bridge, helix) shows over its running round.
enum class InGameWindowState : std::int32_t {
    Null = 0,
    GameOver = 1,
    PassLevel = 2,
    Tutorial = 3,
    Pause = 4,
    Dialoge = 5,  // kept for the stored meaning of the values; no in-game screen enters it
    RateDialoge = 6,
};

// The window's name as the run report lists it ("GameWindow_Pause", ...).
const char* InGameWindowName(InGameWindowState state);
