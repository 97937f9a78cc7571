// The flick: novice swipes and their force bands, the rise a swipe needs, the expert drag and its
// restart, the last ball's slow motion, the wall bounce.
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animation.h"
#include "game/scenes/LaneLayout.h"
#include "tests/game/lane/LaneFixture.h"

namespace lane_test {
namespace {

struct BandCase {
    float vx, vz;    // the swipe's speed as the ball measures it
    float fx, fz;    // the push the bands give
};

// Straight swipes climb through four bands with small steps up at 350, 500 and 700; angled ones keep
// their push between 250 and 475 and trade it for a sideways push.
const BandCase kBands[] = {
    {0, 200, 0, 250},        {0, 300, 0, 300},       {0, 349, 0, 349},     {0, 351, 0, 360.3f},
    {0, 499, 0, 404.7f},     {0, 501, 0, 410.2f},    {0, 699, 0, 449.8f},  {0, 701, 0, 455.13f},
    {0, 850, 0, 475},        {0, 900, 0, 475},       {20, 600, 8, 430},    {30, 600, 17.5f, 475},
    {-30, 300, -17.5f, 300}, {60, 200, 42.5f, 250},  {100, 400, 55, 400},  {-200, 900, -55, 475},
};

TEST_F(LaneFixture, NoviceSwipesPushTheBallByTheForceBands) {
    startLane();
    for (const BandCase& c : kBands) {
        BallMoveController* ball = nextBall();
        ASSERT_NE(ball, nullptr);
        swipeAtSpeed(c.vx, c.vz);
        ASSERT_EQ(ball->ballState, BallMoveController::BALL_STATE_ROLLING) << c.vx << " " << c.vz;
        EXPECT_NEAR(ball->launchForce.x, c.fx, 0.3f) << "swipe " << c.vx << ", " << c.vz;
        EXPECT_NEAR(ball->launchForce.y, c.fz, 0.3f) << "swipe " << c.vx << ", " << c.vz;
    }
}

TEST_F(LaneFixture, ThePushActsForOneFixedStepOnTheBallsMass) {
    startLane();
    BallMoveController* ball = waitingBall();
    auto* body = ball->gameObject().getComponent<vt::Rigidbody>();
    swipeAtSpeed(0, 600);
    // The first step after the launch: the push over 0.02 s, less what the slope and drag take.
    driver.stepUntil([&] { return glm::length(body->velocity()) > 0.1f; }, 10);
    // Pushed level into a lane that rises 10 degrees: the part along the lane is kept.
    const float expected = ball->launchForce.y * 0.02f / body->mass * std::cos(LaneLayout::kLanePitch * vt::math::kDeg2Rad);
    EXPECT_NEAR(glm::length(body->velocity()), expected, expected * 0.06f);
}

TEST_F(LaneFixture, ASwipeThatRisesTenPixelsOrLessLaunchesNothingAndStaysOpen) {
    startLane();
    BallMoveController* ball = waitingBall();
    const int before = round().VantrelCount;
    driver.touchBegan(0, {240, 200});
    driver.step();
    driver.touchMoved(0, {240, 205});
    driver.step();
    driver.touchEnded(0, {240, 210});
    driver.step();
    EXPECT_EQ(ball->ballState, BallMoveController::BALL_STATE_HOLD);
    EXPECT_EQ(round().VantrelCount, before);
    EXPECT_TRUE(ball->startFlag) << "the gesture is still open when the finger lifts";
    driver.step();
    EXPECT_FALSE(ball->startFlag) << "with no finger on the screen it closes";
    driver.step(30);
    swipe({240, 200}, 0, 11, 4);
    EXPECT_EQ(ball->ballState, BallMoveController::BALL_STATE_ROLLING);
    EXPECT_EQ(round().VantrelCount, before - 1);
}

// A drag traced on the lane, as the expert scheme reads it: the finger moves in a straight line from
// one lane point to the next (metres along, across) in `frames` frames each, then lifts if `release`.
void dragOnLane(vt::HeadlessDriver& driver, const std::vector<vt::Vec2>& points, int frames, bool release) {
    const vt::Camera* camera = vt::Camera::main();
    auto screen = [&](vt::Vec2 p) {
        const vt::Vec3 s = camera->worldToScreenPoint(LaneLayout::lanePoint(p.y, p.x));
        return vt::Vec2{s.x, s.y};
    };
    driver.touchBegan(0, screen(points[0]));
    driver.step();
    for (std::size_t i = 1; i < points.size(); ++i) {
        for (int f = 1; f <= frames; ++f) {
            const vt::Vec2 at = screen(points[i - 1] + (points[i] - points[i - 1]) * (static_cast<float>(f) / frames));
            if (release && i + 1 == points.size() && f == frames) {
                driver.touchEnded(0, at);
            } else {
                driver.touchMoved(0, at);
            }
            driver.step();
        }
    }
    driver.step();
}

TEST_F(LaneFixture, AnExpertDragLaunchesAtTheSpeedOfTheDrag) {
    startLane();
    GameDate::isWakeOn = true;
    BallMoveController* ball = waitingBall();
    // 1.2 m up the lane in 10 frames: about 7 m/s of drag, read as 0.8 of it.
    dragOnLane(driver, {{0.5f, 0.0f}, {1.7f, 0.0f}}, 10, true);
    ASSERT_EQ(ball->ballState, BallMoveController::BALL_STATE_ROLLING);
    EXPECT_TRUE(ball->launchedExpert);
    const float dragZ = 1.2f * std::cos(LaneLayout::kLanePitch * vt::math::kDeg2Rad) / (10.0f / 60.0f) * 0.8f;
    EXPECT_NEAR(ball->launchGesture.y, dragZ, 0.1f);
    EXPECT_NEAR(ball->launchForce.y, dragZ, 0.1f) << "a drag of 5 to 7 m/s launches at its own speed";
    // Set level into a lane that rises: the part along the lane is kept.
    EXPECT_NEAR(glm::length(ball->gameObject().getComponent<vt::Rigidbody>()->velocity()),
                dragZ * std::cos(LaneLayout::kLanePitch * vt::math::kDeg2Rad), 0.4f);
}

TEST_F(LaneFixture, AnExpertDragBackwardRestartsTheGesture) {
    startLane();
    GameDate::isWakeOn = true;
    BallMoveController* ball = waitingBall();
    // Up 0.4 m, then back behind where it began: the gesture starts again there.
    dragOnLane(driver, {{0.8f, 0.0f}, {1.2f, 0.0f}, {0.5f, 0.0f}}, 4, false);
    EXPECT_EQ(ball->ballState, BallMoveController::BALL_STATE_HOLD);
    EXPECT_TRUE(ball->startFlag);
    EXPECT_NEAR(ball->startPosition.z, LaneLayout::lanePoint(0.0f, 0.5f).z, 0.01f);
    const float restartTime = ball->startTime;
    // From there, 1.4 m up in 8 frames and release: launched from the new start.
    dragOnLane(driver, {{0.5f, 0.0f}, {1.9f, 0.0f}}, 8, true);
    ASSERT_EQ(ball->ballState, BallMoveController::BALL_STATE_ROLLING);
    EXPECT_GE(ball->startTime, restartTime);
    EXPECT_NEAR(ball->startPosition.z, LaneLayout::lanePoint(0.0f, 0.5f).z, 0.01f);
}

// Launches one ball of the round and reports whether the slow motion began, and for how long.
TEST_F(LaneFixture, TheLastBallSlowsTimeFor08SecondsOfGameTimeAndTakesNoInput) {
    startLane();
    // Launch every ball but the last, letting each one go.
    while (round().VantrelCount > 1) {
        ASSERT_TRUE(waitForBall());
        swipeAtSpeed(0, 300);
    }
    ASSERT_TRUE(waitForBall());
    BallMoveController* last = waitingBall();
    swipeAtSpeed(0, 500);
    EXPECT_TRUE(last->isLastBall);
    ASSERT_TRUE(driver.stepUntil([&] { return vt::Time::timeScale() == BallMoveController::SLOW_TIME_SCALE; }, 120));
    const double slowFrom = engine.time();
    const double realFrom = engine.unscaledTime();
    // A finger on the screen now is not read.
    driver.touchBegan(0, {240, 150});
    driver.step(3);
    EXPECT_FALSE(last->startFlag);
    driver.touchEnded(0, {240, 150});
    ASSERT_TRUE(driver.stepUntil([&] { return vt::Time::timeScale() == 1.0f; }, 600));
    EXPECT_NEAR(engine.time() - slowFrom, 0.8, 0.03);
    EXPECT_NEAR(engine.unscaledTime() - realFrom, 0.8 / 0.3, 0.1);
}

TEST_F(LaneFixture, OnlyTheBallThatTookTheLastSupplyStartsTheSlowMotion) {
    startLane();
    round().VantrelCount = 2;
    ASSERT_TRUE(waitForBall());
    BallMoveController* eighth = waitingBall();
    swipeAtSpeed(0, 250);  // slow: still rolling when the last one goes
    ASSERT_TRUE(driver.stepUntil([&] { return waitingBall() != nullptr; }, 120));
    BallMoveController* ninth = waitingBall();
    swipeAtSpeed(0, 850);
    EXPECT_FALSE(eighth->isLastBall);
    EXPECT_TRUE(ninth->isLastBall);
    int slowStarts = 0;
    bool slow = false;
    double passedAt = -1.0, endedAt = -1.0;
    for (int i = 0; i < 600; ++i) {
        driver.step();
        if (passedAt < 0 && ninth->ballState == BallMoveController::BALL_STATE_FLYING) passedAt = engine.time();
        const bool now = vt::Time::timeScale() == BallMoveController::SLOW_TIME_SCALE;
        if (now && !slow) ++slowStarts;
        if (!now && slow) endedAt = engine.time();
        slow = now;
    }
    EXPECT_EQ(slowStarts, 1);
    ASSERT_GT(passedAt, 0.0);
    EXPECT_NEAR(endedAt - passedAt, 0.8, 0.05) << "the slow motion runs from the ninth ball's pass over the ramp top";
}

TEST_F(LaneFixture, TheSideWallsSendTheBallBackAndOnFaster) {
    startLane();
    for (const bool expert : {false, true}) {
        BallMoveController* ball = nextBall();
        ASSERT_NE(ball, nullptr);
        GameDate::isWakeOn = expert;
        auto* body = ball->gameObject().getComponent<vt::Rigidbody>();
        // Rolling up the lane toward the right wall.
        ball->ballState = BallMoveController::BALL_STATE_ROLLING;
        body->isKinematic = false;
        ball->transform().setPosition(LaneLayout::lanePoint(0.15f, 0.6f) + vt::Vec3{0, LaneLayout::kBallRadius, 0});
        body->setVelocity({1.5f, 0.0f, 2.0f});
        vt::Vec3 before{0.0f};
        for (int i = 0; i < 60 && body->velocity().x > 0.0f; ++i) {
            before = body->velocity();
            driver.step();
        }
        // `before` is the velocity of the step before the one that met the wall.
        const vt::Vec3 after = body->velocity();
        const float keep = expert ? 0.65f : 0.75f, boost = expert ? 1.1f : 1.2f;
        EXPECT_NEAR(after.x, -before.x * keep, 0.12f) << (expert ? "expert" : "novice");
        EXPECT_NEAR(after.z, before.z * boost, 0.15f) << (expert ? "expert" : "novice");
        EXPECT_NEAR(after.y, before.y, 0.2f);
        GameDate::isWakeOn = false;
        settle();
    }
}

}  // namespace
}  // namespace lane_test

namespace lane_test {
namespace {

TEST_F(LaneFixture, TiltSteersTheBallOnlyWithGravitySteeringOn) {
    startLane();
    for (const bool steering : {false, true}) {
        SCOPED_TRACE(steering ? "steering on" : "steering off");
        GameDate::isGravityOn = steering;
        BallMoveController* ball = nextBall();
        ASSERT_NE(ball, nullptr);
        driver.tilt({0.8f, 0.0f, -0.6f});  // tipped hard to the right
        driver.step();
        swipeAtSpeed(0, 500);
        auto* body = ball->gameObject().getComponent<vt::Rigidbody>();
        driver.step(10);
        if (steering) {
            EXPECT_EQ(ball->gravityLevel, 1);
            EXPECT_GT(body->velocity().x, 0.05f) << "three newtons to the right each step";
        } else {
            EXPECT_NEAR(body->velocity().x, 0.0f, 0.01f);
        }
        driver.tilt({0.0f, 0.0f, -1.0f});
        settle();
    }
    GameDate::isGravityOn = false;
}

}  // namespace
}  // namespace lane_test
