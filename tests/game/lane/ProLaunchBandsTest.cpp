// The Pro lane's launch bands, edge by edge: the sideways push and its steep step between 35 and 50,
// the five forward pushes with the flight factors that jump at 200, 250, 500 and 700 (at 700 the
// overall factor falls from 1.2 back to 1.1: the cabinet was tuned so), the angled strong swipe, and
// the expert drag's speeds and factors on both sides of each band limit.
#include <gtest/gtest.h>

#include "game/lane/ProLaunchBands.h"

namespace {

struct Case {
    float x, z;           // the gesture's speed, sensitivity already applied
    float px, pz;         // the push (swipe) or speed (drag)
    float flyZ, flyY;     // the flight factors
};

void expectLaunch(const ProLaunchBands::Launch& l, const Case& c) {
    EXPECT_NEAR(l.push.x, c.px, 1e-3f) << c.x << ", " << c.z;
    EXPECT_NEAR(l.push.y, c.pz, 1e-3f) << c.x << ", " << c.z;
    EXPECT_NEAR(l.flyZ, c.flyZ, 1e-4f) << c.x << ", " << c.z;
    EXPECT_NEAR(l.flyY, c.flyY, 1e-4f) << c.x << ", " << c.z;
}

TEST(ProLaunchBands, ASwipesForwardSpeedPicksOneOfFivePushesAndCarriesItsStrengthIntoTheFlight) {
    const Case cases[] = {
        {0, 100, 0, 180, 1.0f, 0.8f},          {0, 199.99f, 0, 180, 1.0f, 0.8f},
        {0, 200, 0, 190, 1.0f, 0.83f},         {0, 225, 0, 190, 1.05f, 0.815f},
        {0, 249.99f, 0, 190, 1.1f, 0.8f},      {0, 250, 0, 200, 1.0f, 0.9f},
        {0, 375, 0, 200, 1.1f, 0.85f},         {0, 499.99f, 0, 200, 1.2f, 0.8f},
        {0, 500, 0, 220, 1.1f, 0.88f},         {0, 600, 0, 220, 1.15f, 0.84f},
        {0, 699.99f, 0, 220, 1.2f, 0.8f},      {0, 700, 0, 240, 1.1f, 0.8f},
        {35, 775, 2, 240, 1.15f, 0.7825f},     {0, 850, 0, 240, 1.2f, 0.765f},
        {0, 1200, 0, 240, 1.2f, 0.765f},       {-35, 2000, -2, 240, 1.2f, 0.765f},
        // An angled strong swipe keeps one pair of factors.
        {35.01f, 700, 2.00833f, 240, 1.17f, 0.8f}, {-120, 900, -20.5f, 240, 1.17f, 0.8f},
    };
    for (const Case& c : cases) expectLaunch(ProLaunchBands::Novice(c.x, c.z), c);
}

TEST(ProLaunchBands, TheSidewaysPushStepsUpSteeplyBetween35And50AndStopsAt120) {
    const std::pair<float, float> cases[] = {
        {0, 0},      {17.5f, 1},  {35, 2},         {-35, -2},   {41, 7},     {50, 14.5f},
        {-50, -14.5f}, {75, 15},  {100, 15.5f},    {110, 18},   {120, 20.5f}, {400, 20.5f},
        {-400, -20.5f},
    };
    for (const auto& [x, fx] : cases) EXPECT_NEAR(ProLaunchBands::Novice(x, 300).push.x, fx, 1e-3f) << x;
}

TEST(ProLaunchBands, ANoviceLaunchSpinsAlongItsPush) {
    const std::pair<float, float> cases[] = {{200, 30}, {850, 50}, {180, 29.3846f}, {240, 31.2308f}};
    for (const auto& [push, spin] : cases) EXPECT_NEAR(ProLaunchBands::NoviceTorque(push), spin, 1e-3f) << push;
}

TEST(ProLaunchBands, ADragsSpeedPicksItsLaunchSpeedAndFlightFactorsBandByBand) {
    const Case cases[] = {
        // straight
        {0, 1, 0, 3.5f, 1.0f, 0.83f},          {0, 2.49f, 0, 3.5f, 1.0f, 0.83f},
        {0, 2.5f, 0, 3.7f, 1.0f, 0.86f},       {0, 3, 0, 3.7f, 1.03f, 0.855f},
        {0, 3.49f, 0, 3.7f, 1.0594f, 0.8501f}, {0, 3.5f, 0, 4.0f, 1.03f, 0.9f},
        {0, 5.49f, 0, 4.0f, 1.1295f, 0.8602f}, {0, 5.5f, 0, 4.5f, 1.0f, 0.88f},
        {0, 7.99f, 0, 4.5f, 1.0498f, 0.8501f}, {0, 8, 0, 5.0f, 1.0f, 0.86f},
        {0, 11.5f, 0, 5.0f, 1.04f, 0.85f},     {0, 20, 0, 5.0f, 1.04f, 0.85f},
        {0.09f, 20, 0, 5.0f, 1.04f, 0.85f},
        // angled: a little faster, its sideways speed kept within 0.35
        {0.1f, 20, 0.1f, 5.2f, 1.04f, 0.85f},  {-0.2f, 6, -0.2f, 4.7f, 1.01f, 0.874f},
        {1.0f, 4, 0.35f, 4.2f, 1.055f, 0.89f}, {-1.0f, 3, -0.35f, 3.9f, 1.03f, 0.855f},
        {0.3f, 1, 0.3f, 3.7f, 1.0f, 0.83f},
    };
    for (const Case& c : cases) expectLaunch(ProLaunchBands::Expert(c.x, c.z), c);
}

}  // namespace
