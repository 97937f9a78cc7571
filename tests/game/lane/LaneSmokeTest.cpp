#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "tests/game/lane/LaneFixture.h"

namespace lane_test {
namespace {

TEST_F(LaneFixture, Probe) {
    if (!std::getenv("LANE_PROBE")) GTEST_SKIP();
    startLane();
    const bool expert = std::getenv("LANE_EXPERT") != nullptr;
    (void)expert;
    for (float vx : {-120.0f, -80.0f, -60.0f, -40.0f, -25.0f, 0.0f, 25.0f, 40.0f, 60.0f, 80.0f, 120.0f}) {
        std::printf("vx=%5.0f:", vx);
        for (float vz = 150.0f; vz <= 950.0f; vz += 50.0f) {
            if (round().VantrelCount == 0 || !waitForBall(120)) {
                settle();
                round().Reset();
                ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::InGame && waitingBall(); }, 300));
            }
            BallMoveController* ball = waitingBall();
            swipeAtSpeed(vx, vz);
            driver.stepUntil([&] { return ball->transform().position().y < -2.5f; }, 600);
            const auto& l = vt::RunReport::document()["launches"].back();
            std::printf(" %s", l["hole"].is_null() ? "-" : l["hole"].dump().c_str());
        }
        std::printf("\n");
    }
}

}  // namespace
}  // namespace lane_test
