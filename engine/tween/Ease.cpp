/*
 * Each curve is a closed formula of progress, with no state between calls. The ends are dealt with
 * first, so the switch only sees values strictly between 0 and 1. Out curves are their In curves
 * mirrored, 1 - in(1 - t), and InOut curves play an In half and then an Out half that meet at 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace vt::ease {
namespace {

// The classic overshoot of the Back curves (about 10 % past the end).
constexpr float kBack = 1.70158f;
// Each half of InOutBack is drawn at half height, which would halve its overshoot. The larger
// constant swings about 20 % before halving, so about 10 % remains.
constexpr float kBackInOut = kBack * 1.525f;

float outBounce(float t) {
    // Four parabolic hops, each lower than the one before, landing on 1.
    constexpr float kHeight = 7.5625f;
    // The height is 2.75 squared, so the first hop reaches exactly 1 at t = 1 / 2.75. Later hops
    // are shifted to their own low point, and the added constant is the value there: 0.75 for the
    // second, which climbs back to 1 at both its ends. Changing one number alone breaks the joins.
    constexpr float kSpan = 2.75f;
    if (t < 1.0f / kSpan) return kHeight * t * t;
    if (t < 2.0f / kSpan) {
        t -= 1.5f / kSpan;
        return kHeight * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kHeight * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kHeight * t * t + 0.984375f;
}

}  // namespace

// The negated comparison also sends NaN to 0.
float evaluate(Ease curve, float t) {
    // The ends are exact whatever the curve, so a finished tween lands on its target.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float kHalfPi = math::kPi * 0.5f;
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(math::kPi * t));
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // At 0.25 this gives 0.125; at 0.75 the other half gives 0.875, its mirror image.
            if (t < 0.5f) return 2.0f * t * t;
            return 1.0f - 0.5f * (2.0f - 2.0f * t) * (2.0f - 2.0f * t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f - 2.0f * t;
            return 1.0f - 0.5f * u * u * u;
        }
        case Ease::InBack:
            // Dips below zero first, about -0.088 at t = 0.5, so users of the result must accept
            // values outside 0 to 1.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
            }
            // Here u runs from -1 to 0; at -1 the formula gives 0.5, where the first half ended.
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - outBounce(1.0f - 2.0f * t));
            return 0.5f * (1.0f + outBounce(2.0f * t - 1.0f));
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

}  // namespace vt::ease
