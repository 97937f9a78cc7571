/*
 * Maps gesture speeds to launch values through piecewise linear bands, with no stored state.
 * Novice swipes yield a push whose forward part also sets the spin; expert drags yield a velocity.
 */
#include "game/lane/LaunchBands.h"

#include <algorithm>
#include <cmath>

namespace {

float sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// The forward push of a straight swipe: four rising bands with small steps up at 350, 500 and 700.
float straightForce(float vz) {
    // 700 gives 455, and 850 or more gives the full 475.
    if (vz >= 700.0f) return (std::min(vz, 850.0f) - 700.0f) * 20.0f / 150.0f + 455.0f;
    if (vz >= 500.0f) return (vz - 500.0f) * 40.0f / 200.0f + 410.0f;
    // 350 gives 360; just under 500 gives almost 405, then the next band starts at 410.
    if (vz >= 350.0f) return (vz - 350.0f) * 45.0f / 150.0f + 360.0f;
    if (vz > 250.0f) return vz;
    return 250.0f;
}

}  // namespace

vt::Vec2 LaunchBands::NoviceForce(float vx, float vz) {
    const float ax = std::fabs(vx);
    // Sideways push joins up at the band edges: 10 at 25, 40 at 45, 45 at 75, then at most 55. For
    // example, vx = -60 gives -42.5.
    if (ax <= 25.0f) return {vx / 2.5f, straightForce(vz)};
    const float fz = std::clamp(vz, MIN_PRESS_FORCE_Z, MAX_PRESS_FORCE_Z);
    if (ax <= 45.0f) return {sign(vx) * (10.0f + (ax - 25.0f) * 30.0f / 20.0f), fz};
    if (ax <= 75.0f) return {sign(vx) * (40.0f + (ax - 45.0f) * 5.0f / 30.0f), fz};
    const float limited = std::clamp(vx, MIN_PRESS_FORCE_X, MAX_PRESS_FORCE_X);
    return {sign(limited) * (std::fabs(limited) - 30.0f), fz};
}

float LaunchBands::NoviceTorque(float fz) { return (fz - 250.0f) * 20.0f / 225.0f + 30.0f; }

vt::Vec2 LaunchBands::ExpertVelocity(float vx, float vz) {
    // A nearly straight drag loses its sideways part entirely. A vz of 12 gives 8.44, and 23 or
    // more gives 9.8.
    if (std::fabs(vx) <= 0.09f) {
        const float az = std::fabs(vz);
        if (az >= 16.0f) return {0.0f, (std::min(vz, 23.0f) - 16.0f) * 0.7f / 7.0f + 9.1f};
        if (az >= 11.0f) return {0.0f, (az - 11.0f) * 0.7f / 5.0f + 8.3f};
        if (az >= 7.0f) return {0.0f, (az - 7.0f) * 1.2f * 0.25f + 7.0f};
        if (az >= 5.0f) return {0.0f, vz};
        return {0.0f, 5.0f};
    }
    // The gain comes before the clamp: vx = 1.4 becomes 1.61, then 1.5.
    return {std::clamp(vx * 1.15f, MIN_BALL_VELOCITY_X, MAX_BALL_VELOCITY_X),
            std::clamp(vz, MIN_BALL_VELOCITY_Z, MAX_BALL_VELOCITY_Z)};
}
