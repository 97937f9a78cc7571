// The launch bands, edge by edge: where a novice swipe stops counting as straight (|vx| = 25, the
// only edge where the push jumps), the spin of a novice launch, every band of the expert drag from
// 7 to 23 m/s and past it, and angled expert drags.
#include <gtest/gtest.h>

#include "game/lane/LaunchBands.h"

namespace {

struct Band {
    float vx, vz;  // the gesture's speed
    float x, z;    // what the bands give
};

TEST(LaunchBands, NoviceSwipesAtAndAroundTheBandEdges) {
    const Band cases[] = {
        {25, 351, 10, 360.3f},      {-25, 700, -10, 455},     {25, 200, 10, 250},         {25, 860, 10, 475},
        {25.01f, 351, 10.015f, 351}, {-25.01f, 700, -10.015f, 475}, {45, 600, 40, 475},    {45.3f, 600, 40.05f, 475},
        {75, 100, 45, 250},         {75.3f, 300, 45.3f, 300}, {-80, 300, -50, 300},       {200, 500, 55, 475},
        {0, 350, 0, 360},           {0, 250, 0, 250},         {0, 250.5f, 0, 250.5f},     {0, 500, 0, 410},
    };
    for (const Band& c : cases) {
        const vt::Vec2 f = LaunchBands::NoviceForce(c.vx, c.vz);
        EXPECT_NEAR(f.x, c.x, 1e-3f) << c.vx << ", " << c.vz;
        EXPECT_NEAR(f.y, c.z, 1e-3f) << c.vx << ", " << c.vz;
    }
}

TEST(LaunchBands, ANoviceLaunchSpinsFrom30AtTheWeakestPushTo50AtTheStrongest) {
    const std::pair<float, float> cases[] = {{250, 30}, {475, 50}, {362.5f, 40}, {455, 48.2222f}, {300, 34.4444f}};
    for (const auto& [push, spin] : cases) EXPECT_NEAR(LaunchBands::NoviceTorque(push), spin, 1e-3f) << push;
}

TEST(LaunchBands, StraightExpertDragsClimbThroughTheirBandsFrom7To23) {
    const Band cases[] = {
        {0, 4, 0, 5},         {0, 5, 0, 5},        {0, 6, 0, 6},          {0, 7, 0, 7},
        {0, 9, 0, 7.6f},      {0, 10.99f, 0, 8.197f}, {0, 11, 0, 8.3f},   {0, 13.5f, 0, 8.65f},
        {0, 15.99f, 0, 8.9986f}, {0, 16, 0, 9.1f}, {0, 19.5f, 0, 9.45f},  {0, 23, 0, 9.8f},
        {0, 30, 0, 9.8f},     {0.09f, 9, 0, 7.6f}, {-0.09f, 16, 0, 9.1f},
    };
    for (const Band& c : cases) {
        const vt::Vec2 v = LaunchBands::ExpertVelocity(c.vx, c.vz);
        EXPECT_NEAR(v.x, c.x, 1e-4f) << c.vx << ", " << c.vz;
        EXPECT_NEAR(v.y, c.z, 1e-4f) << c.vx << ", " << c.vz;
    }
}

TEST(LaunchBands, AngledExpertDragsKeepTheirSpeedWithinTheLimits) {
    const Band cases[] = {
        {0.1f, 8, 0.115f, 8},   {-0.5f, 12, -0.575f, 9.8f}, {2, 3, 1.5f, 5},
        {-2, 7, -1.5f, 7},      {0.0901f, 20, 0.103615f, 9.8f}, {1.3f, 9.8f, 1.495f, 9.8f},
    };
    for (const Band& c : cases) {
        const vt::Vec2 v = LaunchBands::ExpertVelocity(c.vx, c.vz);
        EXPECT_NEAR(v.x, c.x, 1e-4f) << c.vx << ", " << c.vz;
        EXPECT_NEAR(v.y, c.z, 1e-4f) << c.vx << ", " << c.vz;
    }
}

}  // namespace
