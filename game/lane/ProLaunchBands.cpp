/*
 * Maps a swipe or drag to a launch: its forward strength picks a band with a fixed push, and the
 * place inside the band is usually interpolated into the two flight factors. Where they vary, a
 * stronger gesture raises flyZ and lowers flyY. The functions keep no state, so equal input gives
 * an equal launch.
 */
#include "game/lane/ProLaunchBands.h"

#include <algorithm>
#include <cmath>

namespace {

float sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// The sideways push: gentle while the swipe is nearly straight, then a steep step up to 14.5 by 50.
float sidewaysForce(float x) {
    // The pieces meet at 2, 14.5 and 15.5, so the push has no jump; from 120 on it stays at 20.5.
    // For x = -110 the last piece gives -(15.5 + 10 * 5 / 20) = -18.
    const float ax = std::fabs(x);
    if (ax <= 35.0f) return 2.0f * x / 35.0f;
    if (ax <= 50.0f) return sign(x) * (2.0f + (ax - 35.0f) * 12.5f / 15.0f);
    if (ax <= 100.0f) return sign(x) * (14.5f + (ax - 50.0f) / 50.0f);
    return sign(x) * (15.5f + (std::min(ax, ProLaunchBands::MAX_PRESS_FORCE_X) - 100.0f) * 5.0f / 20.0f);
}

}  // namespace

ProLaunchBands::Launch ProLaunchBands::Novice(float x, float z) {
    Launch l;
    l.push.x = sidewaysForce(x);
    if (z >= 700.0f) {
        l.push.y = 240.0f;
        if (std::fabs(x) <= 35.0f) {
            // The cap limits `over` to 150, so flyZ ends at 1.2 and flyY at 0.765 however hard the
            // swipe.
            const float over = std::min(z, MAX_PRESS_FORCE_Z) - 700.0f;
            l.flyZ = 1.1f + over * 0.1f / 150.0f;
            l.flyY = 0.8f - over * 0.035f / 150.0f;
        } else {
            l.flyZ = 1.17f;
            l.flyY = 0.8f;
        }
    } else if (z >= 500.0f) {
        l.push.y = 220.0f;
        l.flyZ = 1.1f + (z - 500.0f) * 0.1f / 200.0f;
        l.flyY = 0.88f - (z - 500.0f) * 0.08f / 200.0f;
    } else if (z >= 250.0f) {
        l.push.y = 200.0f;
        // At z = 375, halfway through the band, flyZ is 1.1 and flyY is 0.85.
        l.flyZ = 1.0f + (z - 250.0f) * 0.2f / 250.0f;
        l.flyY = 0.9f - (z - 250.0f) * 0.1f / 250.0f;
    } else if (z >= 200.0f) {
        l.push.y = 190.0f;
        l.flyZ = 1.0f + (z - 200.0f) * 0.1f / 50.0f;
        l.flyY = 0.83f - (z - 200.0f) * 0.03f / 50.0f;
    } else {
        l.push.y = 180.0f;
        l.flyZ = 1.0f;
        l.flyY = 0.8f;
    }
    return l;
}

// A straight line through 200 -> 30 and 850 -> 50, not clamped: 180 gives about 29.4.
float ProLaunchBands::NoviceTorque(float fz) { return (fz - 200.0f) * 20.0f / 650.0f + 30.0f; }

ProLaunchBands::Launch ProLaunchBands::Expert(float x, float z) {
    // Within 0.09 of the middle a drag counts as straight and loses both its sideways speed and
    // the extra 0.2 forward.
    const bool straight = std::fabs(x) <= 0.09f;
    Launch l;
    l.push.x = straight ? 0.0f : std::clamp(x, MIN_BALL_VELOCITY_X, MAX_BALL_VELOCITY_X);
    const float angled = straight ? 0.0f : 0.2f;
    if (z >= 8.0f) {
        const float over = std::min(z, MAX_BALL_VELOCITY_Z) - 8.0f;
        l.push.y = 5.0f + angled;
        l.flyZ = 1.0f + over * 0.04f / 3.5f;
        l.flyY = 0.86f - over * 0.01f / 3.5f;
    } else if (z >= 5.5f) {
        l.push.y = 4.5f + angled;
        l.flyZ = 1.0f + (z - 5.5f) * 0.05f / 2.5f;
        l.flyY = 0.88f - (z - 5.5f) * 0.03f / 2.5f;
    } else if (z >= 3.5f) {
        l.push.y = 4.0f + angled;
        // The 0.5 divides by the band's width of 2: z = 4.5 gives flyZ 1.08 and flyY 0.88.
        l.flyZ = 1.03f + (z - 3.5f) * 0.1f * 0.5f;
        l.flyY = 0.9f - (z - 3.5f) * 0.04f * 0.5f;
    } else if (z >= MIN_BALL_VELOCITY_Z) {
        l.push.y = 3.7f + angled;
        l.flyZ = 1.0f + (z - 2.5f) * 0.06f;
        l.flyY = 0.86f - (z - 2.5f) * 0.01f;
    } else {
        l.push.y = 3.5f + angled;
        l.flyZ = 1.0f;
        l.flyY = 0.83f;
    }
    return l;
}
