// The lane played with keys and a pad: A and D (or the stick) aim, Space (or the pad's A or right
// trigger) charges a meter that fills and falls back, letting go rolls the ball; the launch is the
// novice swipe a finger would make for that aim and power, so it pushes the ball exactly as that
// swipe does. Nothing is launched while a window shows or by a charge begun before the ball waited.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "game/foundation/GameUtility.h"
#include "game/lane/LaneKeyAim.h"
#include "game/screens/InGameWindowState.h"
#include "tests/game/lane/LaneFixture.h"

namespace lane_test {
namespace {

using T = vt::InputEvent::Type;

class KeyLaunchTest : public LaneFixture {
protected:
    LaneKeyAim& keys() { return *LaneKeyAim::instance; }
    void key(vt::Key k, bool down) { driver.key(k, down); }
    // Holds a key for `frames` frames and lets go.
    void hold(vt::Key k, int frames) {
        key(k, true);
        driver.step(frames);
        key(k, false);
        driver.step();
    }
    void padButton(vt::PadButton b, bool down) { vt::Input::feed(vt::InputEvent::pad(down ? T::PadButtonDown : T::PadButtonUp, b)); }
    void stick(vt::PadAxis a, float v) { vt::Input::feed(vt::InputEvent::axis(a, v)); }
    // The ball's last launch, once it has rolled.
    struct Launched {
        vt::Vec2 gesture, force;
        vt::Vec3 start;
    };
    Launched launched(BallMoveController& ball) {
        return {ball.launchGesture, ball.launchForce, ball.lastFramePos};
    }
};

TEST_F(KeyLaunchTest, KeysLaunchAsTheSwipeOfTheSameSpeedDoes) {
    startLane();
    struct Case {
        int aimFrames;    // frames D (> 0) or A (< 0) is held
        int chargeFrames; // frames Space is held
    };
    for (const Case c : {Case{0, 6}, Case{20, 30}, Case{-35, 55}, Case{70, 80}, Case{-90, 100}}) {
        SCOPED_TRACE(testing::Message() << "aim frames " << c.aimFrames << ", charge frames " << c.chargeFrames);
        // By keys: aim back to the middle, then this aim and this charge.
        BallMoveController* ball = nextBall();
        ASSERT_NE(ball, nullptr);
        const float back = keys().aim;
        if (std::fabs(back) > 0.0f) {
            const int frames = static_cast<int>(std::ceil(std::fabs(back) / (LaneKeyAim::AIM_RATE / 60.0f)));
            hold(back > 0.0f ? vt::Key::A : vt::Key::D, frames);
        }
        if (c.aimFrames != 0) hold(c.aimFrames > 0 ? vt::Key::D : vt::Key::A, std::abs(c.aimFrames));
        const float aim = keys().aim;
        key(vt::Key::Space, true);
        driver.step(c.chargeFrames);
        const float power = keys().power;
        EXPECT_TRUE(keys().charging);
        EXPECT_EQ(ball->ballState, BallMoveController::BALL_STATE_HOLD) << "nothing rolls while charging";
        key(vt::Key::Space, false);
        driver.step(2);
        ASSERT_EQ(ball->ballState, BallMoveController::BALL_STATE_ROLLING);
        const Launched byKeys = launched(*ball);
        const vt::Vec2 speed = LaneKeyAim::SwipeSpeedFor(aim, power);
        EXPECT_NEAR(byKeys.gesture.x, speed.x, 0.05f);
        EXPECT_NEAR(byKeys.gesture.y, speed.y, 0.05f);

        // By a finger: the swipe of that speed, on the next ball.
        settle();
        ball = nextBall();
        ASSERT_NE(ball, nullptr);
        swipeAtSpeed(speed.x, speed.y, 6);
        ASSERT_EQ(ball->ballState, BallMoveController::BALL_STATE_ROLLING);
        const Launched byFinger = launched(*ball);
        EXPECT_NEAR(byFinger.force.x, byKeys.force.x, 0.05f);
        EXPECT_NEAR(byFinger.force.y, byKeys.force.y, 0.05f);
        EXPECT_NEAR(byFinger.start.x, byKeys.start.x, 1e-4f) << "both start from the middle of the start line";
        settle();
    }
}

TEST_F(KeyLaunchTest, TheMeterFillsAndFallsBackAndTheArrowTurnsWithTheAim) {
    startLane();
    ASSERT_NE(nextBall(), nullptr);
    // Both hidden at first, so found through the object that shows them.
    vt::GameObject* arrow = keys().AimLine.get();
    vt::GameObject* meter = keys().PowerMeter.get();
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(meter, nullptr);
    EXPECT_FALSE(arrow->activeSelf()) << "no arrow for a player who swipes";
    hold(vt::Key::D, 30);
    EXPECT_TRUE(arrow->activeSelf()) << "the keys show the arrow";
    const float rightYaw = arrow->findChild("Pivot")->transform().localRotation().y;
    hold(vt::Key::A, 60);
    const float leftYaw = arrow->findChild("Pivot")->transform().localRotation().y;
    EXPECT_GT(rightYaw, 0.0f);
    EXPECT_LT(leftYaw, 0.0f);

    EXPECT_FALSE(meter->activeSelf());
    key(vt::Key::Space, true);
    struct Sample {
        int frame;
        float power;
    };
    int at = 0;
    for (const Sample s : {Sample{30, 0.5f}, Sample{60, 1.0f}, Sample{90, 0.5f}, Sample{120, 0.0f}, Sample{150, 0.5f}}) {
        driver.step(s.frame - at);
        at = s.frame;
        EXPECT_NEAR(keys().power, s.power, 0.04f) << "frame " << s.frame;
        EXPECT_TRUE(meter->activeSelf());
    }
    key(vt::Key::Space, false);
    driver.step(2);
    EXPECT_FALSE(meter->activeSelf());
}

TEST_F(KeyLaunchTest, APadAimsWithItsStickAndRollsWithItsTriggerOrA) {
    startLane();
    BallMoveController* ball = nextBall();
    ASSERT_NE(ball, nullptr);
    stick(vt::PadAxis::LeftX, -0.6f);
    driver.step(2);
    stick(vt::PadAxis::LeftX, 0.0f);
    driver.step(2);
    EXPECT_NEAR(keys().aim, -0.6f, 1e-4f) << "the stick points the aim, which stays when it is let go";
    stick(vt::PadAxis::TriggerRight, 1.0f);
    driver.step(40);
    stick(vt::PadAxis::TriggerRight, 0.0f);
    driver.step(2);
    ASSERT_EQ(ball->ballState, BallMoveController::BALL_STATE_ROLLING);
    EXPECT_LT(ball->launchGesture.x, 0.0f) << "rolled to the left";
    settle();
    ball = nextBall();
    ASSERT_NE(ball, nullptr);
    padButton(vt::PadButton::A, true);
    driver.step(20);
    padButton(vt::PadButton::A, false);
    driver.step(2);
    EXPECT_EQ(ball->ballState, BallMoveController::BALL_STATE_ROLLING);
}

TEST_F(KeyLaunchTest, NoChargeRollsABallWhileAWindowShowsOrFromBeforeTheBallWaited) {
    startLane();
    BallMoveController* ball = nextBall();
    ASSERT_NE(ball, nullptr);
    // Space held through a round's start launches nothing when let go.
    key(vt::Key::Space, true);
    restartRound();
    ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::InGame && waitingBall(); }, 300));
    ball = waitingBall();
    driver.step(10);
    key(vt::Key::Space, false);
    driver.step(3);
    EXPECT_EQ(ball->ballState, BallMoveController::BALL_STATE_HOLD);
    EXPECT_FALSE(keys().charging);

    // The pause window, opened with a finger: its keys move the focus, they do not charge.
    const vt::GameObject* pause = GameUtility::FindDeepChild(&screen().gameObject(), "PauseBtn");
    ASSERT_NE(pause, nullptr);
    const vt::Vec2 at = vt::UI::screenPointOf(*pause);
    driver.tap(at);
    ASSERT_TRUE(driver.stepUntil([&] { return screen().inGameWindowState == InGameWindowState::Pause; }, 120));
    driver.step(40);
    hold(vt::Key::Space, 30);
    EXPECT_EQ(ball->ballState, BallMoveController::BALL_STATE_HOLD);
    EXPECT_FALSE(keys().charging);
    // Space pressed the pause window's main button, Resume, through the focus.
    ASSERT_TRUE(driver.stepUntil([&] { return screen().inGameWindowState == InGameWindowState::Null &&
                                              GameState::state == GameState::State::InGame; }, 240));
    EXPECT_EQ(ball->ballState, BallMoveController::BALL_STATE_HOLD);
}

}  // namespace
}  // namespace lane_test
