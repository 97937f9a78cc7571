/*
 * Prints measurements of the running lane for a person to read, and asserts nothing. Both probes
 * skip themselves unless LANE_PROBE is in the environment; its value is not looked at, so even 0
 * turns them on. One sends points of the lane to the screen and back through a ray, the other
 * follows a ball thrown sideways.
 */
#include <cstdio>
#include <cstdlib>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/scenes/LaneLayout.h"
#include "tests/game/lane/LaneFixture.h"

namespace lane_test {
namespace {
TEST_F(LaneFixture, RayProbe) {
    if (!std::getenv("LANE_PROBE")) GTEST_SKIP();
    startLane();
    for (float a : {0.3f, 0.5f, 0.7f, 1.0f, 1.5f, 2.0f}) {
        const vt::Vec3 w = LaneLayout::lanePoint(0, a);
        const vt::Vec3 s = vt::Camera::main()->worldToScreenPoint(w);
        vt::RaycastHit hit;
        // The ray reports the first collider it meets within 100 units, so a hit far from the
        // printed world point means something stands in front of the lane there. On a miss the
        // name is printed as a dash.
        const bool got = vt::Physics::Raycast(vt::Camera::main()->screenPointToRay({s.x, s.y}), 100.0f, hit);
        std::printf("along %.1f world (%.3f %.3f %.3f) screen (%.1f %.1f) hit %d %s (%.3f %.3f %.3f)\n", a, w.x, w.y, w.z, s.x, s.y, got,
                    got ? hit.gameObject().name().c_str() : "-", hit.point.x, hit.point.y, hit.point.z);
    }
    const auto p = vt::Camera::main()->transform().position();
    std::printf("camera %.3f %.3f %.3f\n", p.x, p.y, p.z);
}
}  // namespace
}  // namespace lane_test
namespace lane_test {
namespace {
TEST_F(LaneFixture, WallProbe) {
    if (!std::getenv("LANE_PROBE")) GTEST_SKIP();
    startLane();
    BallMoveController* ball = waitingBall();
    auto* body = ball->gameObject().getComponent<vt::Rigidbody>();
    ball->ballState = BallMoveController::BALL_STATE_ROLLING;
    body->isKinematic = false;
    // Raised by one radius so the ball rests on the lane instead of starting inside it.
    ball->transform().setPosition(LaneLayout::lanePoint(0.15f, 0.6f) + vt::Vec3{0, LaneLayout::kBallRadius, 0});
    body->setVelocity({1.5f, 0.0f, 2.0f});
    for (int i = 0; i < 12; ++i) {
        driver.step();
        const auto v = body->velocity();
        const auto p = ball->transform().position();
        std::printf("f%d p=(%.3f %.3f %.3f) v=(%.3f %.3f %.3f)\n", i, p.x, p.y, p.z, v.x, v.y, v.z);
    }
}
}  // namespace
}  // namespace lane_test
