#include "app/bots/LaneHand.h"

#include <algorithm>
#include <cmath>

#include "app/bots/HandNoise.h"
#include "engine/core/Math.h"

namespace {

// The novice ball weighs a swipe's sideways pixels 0.15 and its rising pixels 0.45.
constexpr float kNoviceSideWeight = 0.15f;
constexpr float kNoviceRiseWeight = 0.45f;
// A drag's sideways speed counts a quarter of its forward speed.
constexpr float kDragSideWeight = 0.25f;

}  // namespace

float LaneHand::normal() { return HandNoise::normal(random_); }

LaneGesture LaneHand::swipe(const LaneGesture& intended) {
    const float side = intended.expert ? kDragSideWeight : kNoviceSideWeight;
    const float rise = intended.expert ? 1.0f : kNoviceRiseWeight;
    // The motion itself, before the ball weighs it.
    const float mx = intended.vx / side;
    const float mz = intended.vz / rise;
    const float speed = std::hypot(mx, mz) * std::max(0.2f, 1.0f + kSpeedSpread * normal());
    const float angle = std::atan2(mx, mz) + kAngleSpreadDegrees * vt::math::kDeg2Rad * normal();
    LaneGesture out = intended;
    out.vx = speed * std::sin(angle) * side;
    out.vz = speed * std::cos(angle) * rise;
    return out;
}

float LaneHand::touchDownOffset(bool expert) { return (expert ? kTouchSpreadLane : kTouchSpreadPixels) * normal(); }

int LaneHand::strokeFrames() { return random_.range(kStrokeFramesMin, kStrokeFramesMax + 1); }

float LaneHand::pauseSeconds() { return random_.range(kPauseMin, kPauseMax); }
