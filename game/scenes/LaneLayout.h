#pragma once
// The classic lane's geometry, in metres (x right, y up, z away from the player). The ball waits at the
// foot, rolls up the inclined lane ("xiepo") to the ramp top ("passbox"), flies over the catcher
// trough and lands on the target field, a steep board with seven holes in the arcade layout: the 10
// and 20 at its foot, the 30, 40 and 50 up the centre and the two 100s in the top corners. Balls that
// drop through a hole or into the trough fall to the ball box far below, out of play.
#include <cmath>

#include "engine/core/Math.h"

namespace LaneLayout {

// ---- the lane ----
inline constexpr float kLanePitch = 10.0f;        // degrees the lane rises
inline constexpr float kLaneHalfWidth = 0.28f;     // inner half width between the side walls
inline constexpr float kLaneFootZ = -3.68f;        // its lowest end (a rolled-back ball drops off here)
inline constexpr float kBallRestY = 1.2f;          // ball centre at the start line
inline constexpr float kStartZ = -3.5f;            // start line
inline constexpr float kPassBoxZ = -1.35f;         // ramp top: from here the ball flies
inline constexpr float kBallRadius = 0.045f;
inline constexpr float kWallHeight = 0.12f;
inline constexpr float kWallThickness = 0.03f;
inline constexpr float kInitPointRight = 0.24f;    // x of "InitPoint_Right" (the novice start spans a third)

// ---- the target field ----
inline constexpr float kFieldPitch = 35.0f;        // degrees the field rises toward the back
inline constexpr float kFieldBottomZ = -1.08f;     // its low edge, beyond the catcher trough
inline constexpr float kFieldBottomY = 1.36f;
inline constexpr float kFieldLength = 1.06f;       // along its slope
inline constexpr float kFieldHalfWidth = 0.28f;
inline constexpr float kFieldGrid = 0.02f;         // hole squares snap to this grid
inline constexpr float kBackBoardHeight = 0.55f;

struct Hole {
    int number;     // the score trigger's index, 1..7
    int points;
    float x;        // across the field
    float u;        // up the field's slope from its low edge
    float radius;
    int square;     // half size of the hole's tile, in grid steps
};
inline constexpr Hole kHoles[7] = {
    // The 100s sit in pockets hard against the side boards, barely wider than the ball: a ball that
    // runs up the board at the right pace drops in, one a little off drops on down the field.
    {1, 100, -0.22f, 0.94f, 0.051f, 3},
    {2, 100, 0.22f, 0.94f, 0.051f, 3},
    {3, 50, 0.0f, 0.94f, 0.062f, 4},
    {4, 40, 0.0f, 0.78f, 0.070f, 4},
    {5, 30, 0.0f, 0.60f, 0.075f, 4},
    {6, 20, 0.0f, 0.40f, 0.080f, 5},
    {7, 10, 0.0f, 0.16f, 0.095f, 6},
};
inline constexpr int kMissHole = 8;

// ---- below ----
inline constexpr float kBallBoxY = -3.0f;          // the floor balls fall to ("Plane")

// ---- the camera ----
inline constexpr vt::Vec3 kCameraStart{0.0f, 1.8f, -4.1f};
inline constexpr vt::Vec3 kCameraPlay{0.0f, 1.6f, -4.5f};
inline constexpr vt::Vec3 kCameraFollow{0.0f, 1.9f, -2.9f};
inline constexpr float kCameraFieldOfView = 50.0f;

// Where a point of the lane surface is, `along` metres from the lane's foot and `across` from its middle.
inline vt::Vec3 lanePoint(float across, float along) {
    const float p = kLanePitch * vt::math::kDeg2Rad;
    const float footY = kBallRestY - kBallRadius - (kStartZ - kLaneFootZ) * std::tan(p);
    return {across, footY + along * std::sin(p), kLaneFootZ + along * std::cos(p)};
}
inline float laneLength() {
    return (kPassBoxZ - kLaneFootZ) / std::cos(kLanePitch * vt::math::kDeg2Rad);
}
// A point on the field's surface: `x` across, `u` up its slope, `lift` off it along its normal.
inline vt::Vec3 fieldPoint(float x, float u, float lift = 0.0f) {
    const float p = kFieldPitch * vt::math::kDeg2Rad;
    return {x, kFieldBottomY + u * std::sin(p) + lift * std::cos(p), kFieldBottomZ + u * std::cos(p) - lift * std::sin(p)};
}

}  // namespace LaneLayout
