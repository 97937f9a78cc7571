// The flick at its edges: a ball cannot be flicked again in the moment after its own launch, a drag
// across the lane is no launch, a ball keeps the first hole it dropped through, and on a screen of
// another shape a swipe's sideways and upward parts are each measured against their own side.
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "game/scenes/LaneLayout.h"
#include "tests/game/lane/LaneFixture.h"

namespace lane_test {
namespace {

TEST_F(LaneFixture, ASwipeWithinAThirdOfASecondOfTheBallsLaunchDoesNothing) {
    startLane();
    BallMoveController* ball = waitingBall();
    ASSERT_NE(ball, nullptr);
    swipeAtSpeed(0, 600);
    ASSERT_EQ(ball->ballState, BallMoveController::BALL_STATE_ROLLING);
    const double launchedAt = engine.time();
    // The pool hands the same ball out again at once (as a new round does) and the finger goes on.
    ball->Reset();
    const int balls = round().VantrelCount;
    swipeAtSpeed(0, 600, 4);
    ASSERT_LT(engine.time() - launchedAt, 0.3);
    EXPECT_EQ(ball->ballState, BallMoveController::BALL_STATE_HOLD);
    EXPECT_EQ(round().VantrelCount, balls);
    EXPECT_FALSE(ball->startFlag);
    // Once the moment has passed, the same swipe launches it.
    driver.stepUntil([&] { return engine.time() - launchedAt > 0.3; }, 60);
    swipeAtSpeed(0, 600, 4);
    EXPECT_EQ(ball->ballState, BallMoveController::BALL_STATE_ROLLING);
    EXPECT_EQ(round().VantrelCount, balls - 1);
}

// A finger traced across the lane from `fromX` to `toX` across it, and from `fromAlong` to `toAlong`
// metres up it, then lifted.
void dragAcross(vt::HeadlessDriver& driver, float fromAlong, float toAlong, float fromX, float toX, int frames) {
    const vt::Camera* camera = vt::Camera::main();
    auto screen = [&](float t) {
        const vt::Vec3 s = camera->worldToScreenPoint(
            LaneLayout::lanePoint(fromX + (toX - fromX) * t, fromAlong + (toAlong - fromAlong) * t));
        return vt::Vec2{s.x, s.y};
    };
    driver.touchBegan(0, screen(0.0f));
    driver.step();
    for (int f = 1; f <= frames; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(frames);
        if (f == frames) {
            driver.touchEnded(0, screen(t));
        } else {
            driver.touchMoved(0, screen(t));
        }
        driver.step();
    }
    driver.step();
}

TEST_F(LaneFixture, APurelySidewaysExpertDragLaunchesNothing) {
    startLane();
    GameDate::isWakeOn = true;
    BallMoveController* ball = waitingBall();
    ASSERT_NE(ball, nullptr);
    const int balls = round().VantrelCount;
    struct Drag {
        float fromAlong, toAlong, fromX, toX;
        int frames;
    };
    // Wall to wall, low and high on the lane, both ways, slow and fast, out past the walls, and with
    // the slightest drift up the lane: the whole width of the lane is no drag long enough to launch.
    const Drag drags[] = {
        {0.6f, 0.6f, -0.27f, 0.27f, 10}, {1.2f, 1.2f, 0.27f, -0.27f, 3}, {1.8f, 1.8f, -0.26f, 0.26f, 20},
        {0.9f, 0.9f, -0.6f, 0.6f, 8},    {0.9f, 0.95f, -0.26f, 0.26f, 6}, {1.5f, 1.6f, 0.26f, -0.26f, 4},
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{d.fromAlong, d.toAlong, d.fromX, d.toX}));
        dragAcross(driver, d.fromAlong, d.toAlong, d.fromX, d.toX, d.frames);
        EXPECT_EQ(ball->ballState, BallMoveController::BALL_STATE_HOLD);
        EXPECT_EQ(round().VantrelCount, balls);
        EXPECT_FALSE(ball->startFlag);
        driver.step(30);
    }
    EXPECT_TRUE(vt::RunReport::document()["launches"].empty());
    GameDate::isWakeOn = false;
}

// Puts `ball` just above hole `number` and lets it fall through.
void dropThrough(vt::HeadlessDriver& driver, vt::GameObject& ball, int number) {
    const LaneLayout::Hole& hole = LaneLayout::kHoles[number - 1];
    auto* body = ball.getComponent<vt::Rigidbody>();
    body->setVelocity(vt::Vec3{0.0f});
    body->setAngularVelocity(vt::Vec3{0.0f});
    ball.transform().setPosition(LaneLayout::fieldPoint(hole.x, hole.u, 0.06f));
    driver.step(90);
}

TEST_F(LaneFixture, ABallThatCrossesTwoScoreVolumesKeepsTheFirstHoleInItsLaunchRecord) {
    startLane();
    flash({}, {});
    BallMoveController* ball = waitingBall();
    ASSERT_NE(ball, nullptr);
    swipeAtSpeed(0, 400);
    ASSERT_EQ(ball->launchRecord, 0);
    // Caught at once and dropped through hole 5, then again through hole 4.
    ball->ballState = BallMoveController::BALL_STATE_FLYING;
    round().Score_Current = 0;
    dropThrough(driver, ball->gameObject(), 5);
    ASSERT_EQ(round().Score_Current, 30);
    dropThrough(driver, ball->gameObject(), 4);
    ASSERT_EQ(round().Score_Current, 70) << "it did cross the second volume too";
    const auto& launches = vt::RunReport::document()["launches"];
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0]["hole"], 5);
}

TEST_F(LaneFixture, OnAScreenOfAnotherAspectASwipesSidewaysAndUpwardPartsUseTheirOwnScales) {
    struct ScreenCase {
        int width, height;
        float side, rise;         // pixels on that screen, over 6 frames
    };
    const ScreenCase screens[] = {{960, 1200, 60, 240}, {720, 800, 60, 180}, {480, 1000, -40, 200}};
    for (const ScreenCase& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        vt::Engine::current().setScreenSize(s.width, s.height);
        if (!GameController::instance) startLane();
        BallMoveController* ball = nextBall();
        ASSERT_NE(ball, nullptr);
        // A different screen: the ball measures its threshold anew when it is made, so each case keeps
        // its swipe below a quarter of the height.
        swipe({static_cast<float>(s.width) / 2.0f, static_cast<float>(s.height) * 0.15f}, s.side, s.rise, 6);
        ASSERT_EQ(ball->ballState, BallMoveController::BALL_STATE_ROLLING);
        const float seconds = 6.0f / 60.0f;
        const float vx = s.side * BallMoveController::PRESS_X_SENSIVITY / seconds * 480.0f / static_cast<float>(s.width);
        const float vz = s.rise * BallMoveController::PRESS_Z_SENSIVITY / seconds * 800.0f / static_cast<float>(s.height);
        EXPECT_NEAR(ball->launchGesture.x, vx, std::fabs(vx) * 0.01f + 0.01f);
        EXPECT_NEAR(ball->launchGesture.y, vz, vz * 0.01f);
        settle();
    }
}

}  // namespace
}  // namespace lane_test
