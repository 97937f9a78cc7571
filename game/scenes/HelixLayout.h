#pragma once
// Measurements of "Scene_Helix": the tower, its floors and ring segments, the ball and the camera.
// The ring segments' plan shapes (which arc each covers) are the game's level rules
// (game/helix/HelixSegmentShapes.h); everything here is how big and where.
#include "engine/core/Math.h"

namespace HelixLayout {

inline constexpr int kFloors = 21;
// Floor k (0-based) lies this far below the top floor, which sits at height 0.
inline constexpr float kFloorSpacing = 1.6f;
inline constexpr float floorHeight(int k) { return -kFloorSpacing * static_cast<float>(k); }

// A ring segment is centred on its floor's height, this thick; its top is where the ball lands.
inline constexpr float kRingThickness = 0.3f;
inline constexpr float kRingInner = 0.34f;
inline constexpr float kRingOuter = 1.3f;
inline constexpr float kPoleRadius = 0.32f;

// Obstacle template 0: a block on the ring, built so that the level's height 0.24 and height scale
// 0.85 stand it on the ring's top. Obstacle template 1: a stretch of ring a little proud of the ring.
inline constexpr float kBlockHeight = 0.212f;
inline constexpr float kBlockInner = 0.45f;
inline constexpr float kBlockOuter = 1.22f;
inline constexpr float kRedThickness = 0.32f;
inline constexpr float kRedInner = 0.33f;
inline constexpr float kRedOuter = 1.31f;

// The ball bounces at this distance from the tower's axis, on the camera's side (world angle 180).
inline constexpr float kBallRadius = 0.09f;
inline constexpr float kBallOrbit = 0.85f;

inline constexpr float kCameraPitch = 20.0f;  // degrees down
inline constexpr float kCameraFieldOfView = 52.0f;
// How far the camera stands from the tower's axis, and how many overlay units a metre at that
// distance takes up (for effects drawn in the overlay over the tower).
inline constexpr float kCameraDistance = 5.0f;

}  // namespace HelixLayout
