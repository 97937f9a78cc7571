/*
 * Plays one swipe at the speeds given in LANE_TRACE and prints the ball's position, velocity and
 * state as it travels, then the hole recorded for it. Without that variable the test is skipped.
 */
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/physics/Rigidbody.h"
#include "tests/game/lane/LaneFixture.h"

namespace lane_test {
namespace {

TEST_F(LaneFixture, Trace) {
    const char* spec = std::getenv("LANE_TRACE");
    if (!spec) GTEST_SKIP();
    float vx = 0, vz = 0;
    // "0,500" gives vx 0 and vz 500; a number that cannot be read stays 0.
    std::sscanf(spec, "%f,%f", &vx, &vz);
    startLane();
    BallMoveController* ball = waitingBall();
    swipeAtSpeed(vx, vz);
    int steps = 0;
    while (steps < 400 && ball->transform().position().y > -2.5f) {
        driver.step();
        ++steps;
        // One row every three steps, so at most 133 rows.
        if (steps % 3 == 0) {
            const auto p = ball->transform().position();
            const auto v = ball->gameObject().getComponent<vt::Rigidbody>()->velocity();
            std::printf("t=%3d p=(%6.3f %6.3f %6.3f) v=(%6.2f %6.2f %6.2f) st=%d\n", steps, p.x, p.y, p.z, v.x, v.y, v.z,
                        ball->ballState);
        }
    }
    std::printf("hole=%s\n", vt::RunReport::document()["launches"].back()["hole"].dump().c_str());
}

}  // namespace
}  // namespace lane_test
