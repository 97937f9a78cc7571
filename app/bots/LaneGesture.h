#pragma once
// A launch as the bots think of it: the scheme and the speed the ball will measure (novice: pixels per
// second on the reference screen, sideways and up; expert: the drag's damped sideways and forward
// speed on the lane, in metres per second).
struct LaneGesture {
    bool expert = false;
    float vx = 0.0f;
    float vz = 0.0f;
};
