#pragma once
// One measured launch: the gesture (as LaneGesture has it) and how many of its launches ended in
// each hole, 1 to 8.
struct LaneAimSpread {
    float vx;
    float vz;
    int ended[8];
};
