#pragma once
// The ball of the Pro lane. It plays as the classic ball does, with the Pro cabinet's own launch: a
// few fixed pushes (or speeds) and the swipe's strength carried into the flight at the ramp top by two
// factors, a higher lift over the ramp top, softer side walls, and a rail ball sent off at each launch.
#include "game/lane/BallMoveController.h"
#include "game/lane/ProLaunchBands.h"

class BallMoveController_GamePro final : public BallMoveController {
public:
    static constexpr float BALL_RADIUS = 0.15f;
    static constexpr float MIN_PRESS_FORCE_Z = ProLaunchBands::MIN_PRESS_FORCE_Z;
    static constexpr float MAX_PRESS_FORCE_Z = ProLaunchBands::MAX_PRESS_FORCE_Z;
    static constexpr float MIN_PRESS_FORCE_X = ProLaunchBands::MIN_PRESS_FORCE_X;
    static constexpr float MAX_PRESS_FORCE_X = ProLaunchBands::MAX_PRESS_FORCE_X;
    static constexpr float MAX_BALL_VELOCITY_Z = ProLaunchBands::MAX_BALL_VELOCITY_Z;
    static constexpr float MIN_BALL_VELOCITY_Z = ProLaunchBands::MIN_BALL_VELOCITY_Z;
    static constexpr float MAX_BALL_VELOCITY_X = ProLaunchBands::MAX_BALL_VELOCITY_X;
    static constexpr float MIN_BALL_VELOCITY_X = ProLaunchBands::MIN_BALL_VELOCITY_X;
    // A waiting ball sits this far above the start line's point.
    static constexpr float HOLD_LIFT = 0.02f;

    // Set by every launch, read at the ramp top.
    float flyForceSensitityZ = 1.0f;
    float flyForceSensitityY = 1.0f;

protected:
    vt::Vec3 HoldPosition() const override;
    NoviceLaunch NoviceLaunchFor(float vx, float vz) override;
    ExpertLaunch ExpertLaunchFor(vt::Vec3 v) override;
    float ExpertTorque(float z) const override;
    float MinExpertDrag() const override;
    float ExpertStartSpan() const override;
    void AfterLaunchTaken() override;
    const char* FollowClip() const override;
    float RampLift() const override;
    vt::Vec3 FlightVelocity(vt::Vec3 velocity, float s, float c, float w) const override;
    vt::Vec3 WallBounce(vt::Vec3 v) const override;
};
