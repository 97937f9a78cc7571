/*
 * Launches balls over a range of swipe speeds and prints the hole recorded for each one as rows of
 * text. It runs only with LANE_PROBE set: LANE_GRID picks the fine table, else LANE_REPEAT a
 * smaller one, else each speed gets a single launch. Each launch needs a held ball, swipes it,
 * lets it drop, then reads the newest entry of the run report.
 */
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
    if (std::getenv("LANE_GRID")) {
        // 15 sideways speeds by 14 forward ones, 250 to 900, make 210 rows of six launches.
        for (float vx : {-90.0f, -75.0f, -60.0f, -50.0f, -40.0f, -30.0f, -15.0f, 0.0f, 15.0f, 30.0f, 40.0f, 50.0f, 60.0f, 75.0f, 90.0f}) {
            for (float vz = 250.0f; vz <= 900.0f; vz += 50.0f) {
                std::printf("G %5.0f %4.0f", vx, vz);
                for (int k = 0; k < 6; ++k) {
                    // With no supply left the 120-frame wait is skipped. The balls in play settle
                    // before the reset, which must bring a held ball within 300 frames or the test
                    // ends here.
                    if (round().VantrelCount == 0 || !waitForBall(120)) {
                        settle();
                        round().Reset();
                        ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::InGame && waitingBall(); }, 300));
                    }
                    // Taken before the swipe, because waitingBall() returns only a held ball and
                    // would not find this one once it rolls.
                    BallMoveController* ball = waitingBall();
                    // Idles 0 to 5 frames, so equal swipes start at different moments and a row
                    // shows how far timing changes the hole.
                    driver.step(k);
                    swipeAtSpeed(vx, vz);
                    driver.stepUntil([&] { return ball->transform().position().y < -2.5f; }, 600);
                    const auto& l = vt::RunReport::document()["launches"].back();
                    std::printf(" %s", l["hole"].is_null() ? "0" : l["hole"].dump().c_str());
                }
                std::printf("\n");
            }
        }
        return;
    }
    if (std::getenv("LANE_REPEAT")) {
        for (float vx : {-60.0f, 0.0f, 60.0f}) {
            for (float vz : {200.0f, 350.0f, 450.0f, 550.0f, 650.0f, 800.0f}) {
                std::printf("vx=%5.0f vz=%4.0f:", vx, vz);
                for (int k = 0; k < 8; ++k) {
                    if (round().VantrelCount == 0 || !waitForBall(120)) {
                        settle();
                        round().Reset();
                        ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::InGame && waitingBall(); }, 300));
                    }
                    BallMoveController* ball = waitingBall();
                    driver.step(k);
                    swipeAtSpeed(vx, vz);
                    driver.stepUntil([&] { return ball->transform().position().y < -2.5f; }, 600);
                    const auto& l = vt::RunReport::document()["launches"].back();
                    std::printf(" %s", l["hole"].is_null() ? "-" : l["hole"].dump().c_str());
                }
                std::printf("\n");
            }
        }
        return;
    }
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
            // The result is not checked: if the ball is still above -2.5 after 600 frames, the
            // newest record is printed as it stands.
            driver.stepUntil([&] { return ball->transform().position().y < -2.5f; }, 600);
            const auto& l = vt::RunReport::document()["launches"].back();
            std::printf(" %s", l["hole"].is_null() ? "-" : l["hole"].dump().c_str());
        }
        std::printf("\n");
    }
}

}  // namespace
}  // namespace lane_test
