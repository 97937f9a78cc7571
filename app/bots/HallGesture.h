#pragma once
// One finger stroke a hall bot asks for: pressed at `from`, moved to `to` over `frames` frames and
// released there (a tap when the two points are one). Screen pixels, origin bottom left.
#include "engine/core/Math.h"

struct HallGesture {
    vt::Vec2 from{0.0f};
    vt::Vec2 to{0.0f};
    int frames = 2;
};
