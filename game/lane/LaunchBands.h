#pragma once
// How the classic lane turns a gesture into a launch. A novice swipe's speed on the screen (pixels per
// second, already scaled to the 480 x 800 reference screen) picks a push on the ball; an expert drag's
// speed along the lane (metres per second) picks the ball's launch speed directly. The bands and their
// small jumps are the lane's feel: a straight swipe spreads its strength over the whole force range,
// an angled one trades reach for a sideways push.
#include "engine/core/Math.h"

class LaunchBands {
public:
    static constexpr float MIN_PRESS_FORCE_Z = 250.0f;
    static constexpr float MAX_PRESS_FORCE_Z = 475.0f;
    static constexpr float MIN_PRESS_FORCE_X = -85.0f;
    static constexpr float MAX_PRESS_FORCE_X = 85.0f;
    static constexpr float MAX_BALL_VELOCITY_Z = 9.8f;
    static constexpr float MIN_BALL_VELOCITY_Z = 5.0f;
    static constexpr float MAX_BALL_VELOCITY_X = 1.5f;
    static constexpr float MIN_BALL_VELOCITY_X = -1.5f;

    // (fx, fz) for a novice swipe of speed (vx, vz).
    static vt::Vec2 NoviceForce(float vx, float vz);
    // The spin of a novice launch: magnitude 30 at the weakest push, 50 at the strongest.
    static float NoviceTorque(float fz);
    // (x, z) launch speed for an expert drag of speed (vx, vz); vx is already the damped sideways part.
    static vt::Vec2 ExpertVelocity(float vx, float vz);
};
