/*
 * Pins the easing curves in three ways: exact values at and beyond both ends, known points in
 * between, and a sweep of 1001 samples for the range. The first and last tests walk one shared
 * list of curves, while the middle one has its own table. Failures in the first two name the curve
 * by its enum number.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Ease.h"

namespace vt {
namespace {

// Kept by hand: a curve missing here gets neither the end checks nor the range check.
constexpr Ease kAll[] = {Ease::Linear,   Ease::InSine,    Ease::OutSine,   Ease::InOutSine, Ease::InQuad,
                         Ease::OutQuad,  Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic,
                         Ease::InBack,   Ease::OutBack,   Ease::InOutBack, Ease::InBounce,  Ease::OutBounce,
                         Ease::InOutBounce};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (const Ease curve : kAll) {
        SCOPED_TRACE(static_cast<int>(curve));
        // Exact equality: a curve that ends at 0.99999 through rounding would fail.
        EXPECT_EQ(ease::evaluate(curve, 0.0f), 0.0f);
        EXPECT_EQ(ease::evaluate(curve, 1.0f), 1.0f);
        // Outside the range the ends hold.
        EXPECT_EQ(ease::evaluate(curve, -0.5f), 0.0f);
        EXPECT_EQ(ease::evaluate(curve, 1.5f), 1.0f);
    }
}

struct Point {
    Ease curve;
    float t;
    float expected;
};

TEST(Ease, CurvesPassThroughTheirKnownPoints) {
    // In-out curves squeeze the in curve into the first half: InOutQuad at 0.25 is half of InQuad
    // at 0.5, so 0.25 / 2 = 0.125, and at 0.75 it mirrors to 1 - 0.125 = 0.875.
    const std::vector<Point> points = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f},     {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::InOutSine, 0.25f, 0.146447f},
        {Ease::OutSine, 0.5f, 0.707107f}, {Ease::InSine, 0.5f, 0.292893f},
        // The first bounce lands at 1/2.75; the later ones fall short of 1 between hops.
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f}, {Ease::OutBounce, 1.5f / 2.75f, 0.75f},
        {Ease::InBounce, 1.0f - 1.0f / 2.75f, 0.0f},
        {Ease::InOutBounce, 0.5f, 0.5f},  {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(::testing::Message() << "curve " << static_cast<int>(p.curve) << " at " << p.t);
        EXPECT_NEAR(ease::evaluate(p.curve, p.t), p.expected, 1e-5f);
    }
}

TEST(Ease, BackOvershootsAndTheOthersStayInRange) {
    float outBackHighest = 0.0f;
    float inBackLowest = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        outBackHighest = std::max(outBackHighest, ease::evaluate(Ease::OutBack, t));
        inBackLowest = std::min(inBackLowest, ease::evaluate(Ease::InBack, t));
        for (const Ease curve : kAll) {
            // The Back curves swing outside 0..1, so the range check would fail for them; the
            // peaks of InBack and OutBack are measured instead.
            if (curve == Ease::InBack || curve == Ease::OutBack || curve == Ease::InOutBack) continue;
            const float v = ease::evaluate(curve, t);
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
    }
    EXPECT_NEAR(outBackHighest, 1.1f, 0.01f);
    EXPECT_NEAR(inBackLowest, -0.1f, 0.01f);
}

}  // namespace
}  // namespace vt
