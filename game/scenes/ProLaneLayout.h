#pragma once
// The Pro lane's geometry, in metres (x right, y up, z away from the player). It is the top cabinet of
// the hall: a longer, flatter lane ("xiepo") whose top ("passbox") stands where the classic lane's does,
// so it throws onto the same target field, and a ball-return rail along its right side that brings
// the waiting balls back down into the player's view.
#include <cmath>

#include "engine/core/Math.h"
#include "game/scenes/LaneLayout.h"

namespace ProLaneLayout {

// ---- the lane ----
inline constexpr float kLanePitch = 2.5f;          // degrees the lane rises
inline constexpr float kLaneHalfWidth = LaneLayout::kLaneHalfWidth;
inline constexpr float kLaneFootZ = -4.95f;        // its lowest end
inline constexpr float kStartZ = -4.75f;           // start line
inline constexpr float kPassBoxZ = LaneLayout::kPassBoxZ;
inline constexpr float kBallRadius = LaneLayout::kBallRadius;
inline constexpr float kWallHeight = 0.12f;
inline constexpr float kWallThickness = 0.03f;
inline constexpr float kInitPointRight = LaneLayout::kInitPointRight;

// The lane's top stands this much higher than the classic lane's: the Pro ball leaves a flatter lane
// with less rise, and drops onto the field from above to reach as far up it.
inline constexpr float kTopAboveClassic = 0.38f;
inline float topSurfaceY() {
    return LaneLayout::lanePoint(0.0f, LaneLayout::laneLength()).y + kTopAboveClassic;
}
inline float laneLength() { return (kPassBoxZ - kLaneFootZ) / std::cos(kLanePitch * vt::math::kDeg2Rad); }
// A point on the lane's surface, `along` metres up from its foot and `across` from its middle.
inline vt::Vec3 lanePoint(float across, float along) {
    const float p = kLanePitch * vt::math::kDeg2Rad;
    const float footY = topSurfaceY() - laneLength() * std::sin(p);
    return {across, footY + along * std::sin(p), kLaneFootZ + along * std::cos(p)};
}
// Its top stretch, this long, is clear: the field's lower holes are seen through it.
inline constexpr float kClearTopLength = 1.2f;
// How far up the lane (from its foot) a point at world z lies.
inline float alongAt(float z) { return (z - kLaneFootZ) / std::cos(kLanePitch * vt::math::kDeg2Rad); }
// Ball centre at the start line.
inline float ballRestY() { return lanePoint(0.0f, alongAt(kStartZ)).y + kBallRadius; }

// ---- the ball-return rail, right of the lane ----
inline constexpr float kRailX = 0.40f;             // its middle
inline constexpr float kRailHalfWidth = 0.05f;     // half the channel between its sides
inline constexpr float kRailTopZ = -1.45f;         // where the balls come back onto it
inline constexpr float kRailEndZ = -4.05f;         // its stop, in view at the foot of the lane
// It runs along the top of the cabinet's side, above the lane's wall, falling toward the player.
inline float railTopY() { return lanePoint(0.0f, alongAt(kRailTopZ)).y + 0.42f; }
inline float railEndY() { return lanePoint(0.0f, alongAt(kRailEndZ)).y + 0.05f; }
inline float railPitch() { return std::atan2(railTopY() - railEndY(), kRailTopZ - kRailEndZ) * vt::math::kRad2Deg; }
inline float railLength() { return std::hypot(railTopY() - railEndY(), kRailTopZ - kRailEndZ); }
// Where a rail ball is laid: its centre just above the rail's top end.
inline vt::Vec3 railLayPoint() { return {kRailX, railTopY() + kBallRadius + 0.01f, kRailTopZ - 0.05f}; }

// ---- the camera: high up and further back, looking down the whole length onto the field ----
// The camera hangs in a rig tilted down by this much, on top of the round's own camera pitch: the
// player stands at a tall cabinet and looks down over the lane's top onto the holes.
inline constexpr float kCameraRigPitch = 16.0f;
inline constexpr float kCameraFieldOfView = 58.0f;
// World places: where the round opens from, where the camera plays from and where it follows the last
// ball to.
inline vt::Vec3 cameraOpenWorld() { return {0.0f, ballRestY() + 1.0f, -4.6f}; }
inline vt::Vec3 cameraPlayWorld() { return {0.0f, ballRestY() + 1.45f, -6.2f}; }
inline vt::Vec3 cameraFollowWorld() { return {0.0f, ballRestY() + 0.95f, -3.4f}; }

}  // namespace ProLaneLayout
