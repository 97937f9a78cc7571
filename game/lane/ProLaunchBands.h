#pragma once
// How the Pro lane turns a gesture into a launch. It launches with one of a few fixed pushes (or
// speeds, for an expert drag) and carries the swipe's strength into the flight instead: two factors
// the ramp top applies to the ball's flight, one overall and one more on its rise. The bands and their
// jumps are the Pro lane's feel, as its cabinet was tuned.
#include "engine/core/Math.h"

class ProLaunchBands {
public:
    static constexpr float MIN_PRESS_FORCE_Z = 200.0f;
    static constexpr float MAX_PRESS_FORCE_Z = 850.0f;
    static constexpr float MIN_PRESS_FORCE_X = -120.0f;
    static constexpr float MAX_PRESS_FORCE_X = 120.0f;
    static constexpr float MAX_BALL_VELOCITY_Z = 11.5f;
    static constexpr float MIN_BALL_VELOCITY_Z = 2.5f;
    static constexpr float MAX_BALL_VELOCITY_X = 0.35f;
    static constexpr float MIN_BALL_VELOCITY_X = -0.35f;

    struct Launch {
        vt::Vec2 push{0.0f};  // (x, z): a force for a swipe, a speed for a drag
        float flyZ = 1.0f;    // overall factor of the flight
        float flyY = 1.0f;    // extra factor of the flight's rise
    };

    // A novice swipe of speed (x, z), already multiplied by the player's sensitivity.
    static Launch Novice(float x, float z);
    // The spin of a novice launch with forward push `fz`.
    static float NoviceTorque(float fz);
    // An expert drag of speed (x, z): x is the damped sideways part, both already multiplied by the
    // player's sensitivity.
    static Launch Expert(float x, float z);
};
