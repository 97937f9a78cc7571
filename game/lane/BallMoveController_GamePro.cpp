/*
 * Answers the base ball's questions for the Pro lane: where to wait, how a gesture becomes a
 * launch, how the ramp and the walls change its velocity. Both launch methods scale the gesture by
 * the player's sensitivity, let ProLaunchBands pick the push and store the two flight factors, so
 * a launch must come before FlightVelocity reads them.
 */
#include "game/lane/BallMoveController_GamePro.h"

#include "engine/core/GameObject.h"
#include "game/foundation/GameDate.h"
#include "game/lane/GameController.h"

using namespace vt;

namespace {
constexpr float kMinExpertDrag = 0.5f;
constexpr float kExpertStartSpan = 1.0f / 3.0f;
constexpr float kExpertSideways = 0.25f;
constexpr float kWallDamping = 0.1f;
}  // namespace

Vec3 BallMoveController_GamePro::HoldPosition() const {
    // Without a start point the base position keeps the ball placed.
    if (!zeroPoint) return BallMoveController::HoldPosition();
    return zeroPoint->transform().position() + Vec3{0.0f, HOLD_LIFT, 0.0f};
}

BallMoveController::NoviceLaunch BallMoveController_GamePro::NoviceLaunchFor(float vx, float vz) {
    const float sensitivity = GameDate::sensitivity;
    const ProLaunchBands::Launch l = ProLaunchBands::Novice(vx * sensitivity, vz * sensitivity);
    flyForceSensitityZ = l.flyZ;
    flyForceSensitityY = l.flyY;
    // The push is (x, z), so its y member is the forward part that sets the spin.
    return {l.push, 1.0f, ProLaunchBands::NoviceTorque(l.push.y)};
}

BallMoveController::ExpertLaunch BallMoveController_GamePro::ExpertLaunchFor(Vec3 v) {
    const float sensitivity = GameDate::sensitivity;
    const ProLaunchBands::Launch l = ProLaunchBands::Expert(v.x * sensitivity * kExpertSideways, v.z * sensitivity);
    flyForceSensitityZ = l.flyZ;
    flyForceSensitityY = l.flyY;
    return {l.push, 1.0f};
}

float BallMoveController_GamePro::ExpertTorque(float z) const { return z / MAX_BALL_VELOCITY_Z * 5.0f; }

float BallMoveController_GamePro::MinExpertDrag() const { return kMinExpertDrag; }

float BallMoveController_GamePro::ExpertStartSpan() const { return kExpertStartSpan; }

void BallMoveController_GamePro::AfterLaunchTaken() {
    if (GameController* round = GameController::instance) round->ThrowTheBallOut();
}

const char* BallMoveController_GamePro::FollowClip() const { return "MoveForward"; }

float BallMoveController_GamePro::RampLift() const { return BALL_RADIUS; }

Vec3 BallMoveController_GamePro::FlightVelocity(Vec3 velocity, float s, float c, float w) const {
    // The Z factor scales the whole vector, the Y factor only the lift: 1.2 and 1.5 give lift
    // times 1.8.
    return flyForceSensitityZ * Vec3{velocity.x, flyForceSensitityY * s * w, c * w};
}

// A sideways speed of 2 comes back as -0.2.
Vec3 BallMoveController_GamePro::WallBounce(Vec3 v) const { return Vec3{-v.x * kWallDamping, v.y, v.z}; }
