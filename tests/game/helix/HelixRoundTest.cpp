// A helix round played headless on the real scene: falling through floors in a row, bounces, the
// following camera, obstacles, the goal, one end per round, splash marks, turning and swinging.
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "game/helix/HelixScreen.h"
#include "game/helix/Helix_CamController.h"
#include "game/helix/Helix_Item.h"
#include "game/helix/Helix_PoolManager.h"
#include "game/helix/Helix_ShadowPoolManager.h"
#include "tests/game/helix/HelixFixture.h"

namespace helix_test {
namespace {

// Template 3 has a 60-degree gap: turned -150 its gap lies under the ball while the tower is straight;
// turned 30 the ball stands on it until the tower turns half a round.
constexpr const char* kOpen = "0,3,0,-150,1,False,0,0;|";
constexpr const char* kShut = "0,3,0,30,1,False,0,0;|";

// The helix screen as the round controller sees it, counting what it is asked.
struct FakeScreen final : HelixScreen {
    int resets = 0, passEffect = 0, gameOver = 0, passLevel = 0;
    FakeScreen() { HelixScreen::Register(this); }
    vt::Camera* GetUICam() override { return nullptr; }
    void Reset() override { ++resets; }
    void ShowPassLevelEffect() override { ++passEffect; }
    void ShowGameOver() override { ++gameOver; }
    void ShowPassLevel() override { ++passLevel; }
};

float velocityY() { return Helix_BallController::instance->_rig->velocity().y; }

}  // namespace

class HelixRoundTest : public HelixFixture {
protected:
    // Waits until the ball has bounced on floor `floor` (0-based).
    bool bounceOn(int floor, int frames = 60 * 5) {
        return driver.stepUntil([&] { return round()._currentLoftIndex == floor + 1 && velocityY() > 2.0f; }, frames);
    }
    int segmentsOn(int floor) {
        int n = 0;
        vt::GameObject* loft = tower()._loft[static_cast<std::size_t>(floor)].get();
        for (std::size_t c = 0; c < loft->childCount(); ++c) n += loft->child(c)->getComponent<Helix_Item>() != nullptr;
        return n;
    }
};

TEST_F(HelixRoundTest, FloorsBrokenInARowScoreMoreAndABounceStartsTheCountAgain) {
    startHelix();
    // Three floors open under the ball, then one it lands on, then one more below.
    playText(std::string(kOpen) + kOpen + kOpen + kShut + "0,3,0,-150,1,False,0,0;|");
    ASSERT_TRUE(bounceOn(3));
    EXPECT_EQ(round()._totalScore, 20 + 40 + 60);
    EXPECT_EQ(round()._currentRoundWinTickets, 3 + 6 + 9);
    EXPECT_EQ(round()._doubleBonux, 0) << "the bounce ends the run";
    EXPECT_EQ(segmentsOn(0) + segmentsOn(1) + segmentsOn(2), 0) << "broken floors are emptied";
    // Half a turn brings floor 3's gap under the ball; floor 4 is solid there.
    drag(-0.9f);
    ASSERT_TRUE(bounceOn(4, 60 * 6));
    EXPECT_EQ(round()._totalScore, 120 + 20) << "after a bounce the count starts at 20 again";
    EXPECT_EQ(round()._currentRoundWinTickets, 18 + 3);
    EXPECT_EQ(round().floorsBroken, 4);
    EXPECT_EQ(GameState::state, GameState::State::InGame);
}

// Each floor broken in a fall lets the ball fall a little faster (less drag), and a bounce brings it
// back to its starting pace.
TEST_F(HelixRoundTest, EachBrokenFloorSpeedsTheFallAndABounceSlowsItAgain) {
    startHelix();
    playText(std::string(kOpen) + kOpen + kOpen + kShut);
    std::vector<float> drags;
    int seen = 0;
    ASSERT_TRUE(driver.stepUntil([&] {
        if (round().floorsBroken != seen) {
            seen = round().floorsBroken;
            drags.push_back(ball()._rig->drag);
        }
        return round()._currentLoftIndex == 4 && velocityY() > 2.0f;
    }, 60 * 5));
    ASSERT_EQ(drags.size(), 3u);
    for (std::size_t i = 0; i < drags.size(); ++i) {
        EXPECT_NEAR(drags[i], Helix_BallController::kDrag - Helix_BallController::kDragStep * static_cast<float>(i + 1), 1e-4f)
            << "after floor " << i + 1;
    }
    EXPECT_NEAR(ball()._rig->drag, Helix_BallController::kDrag, 1e-4f) << "the bounce";
}

TEST_F(HelixRoundTest, TheCameraFollowsTheBallOnlyDownward) {
    startHelix();
    playText(std::string(kOpen) + kOpen + kShut + "0,3,0,-150,1,False,0,0;|");
    const vt::Transform& camera = Helix_CamController::instance->transform();
    float previous = camera.position().y;
    const float start = previous;
    float lowestBall = ball().GetCurrentPos().y;
    int framesFollowing = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        driver.step();
        const float y = camera.position().y;
        EXPECT_LE(y, previous + 1e-4f) << "frame " << i;
        previous = y;
        lowestBall = std::min(lowestBall, ball().GetCurrentPos().y);
        framesFollowing += Helix_CamController::instance->_beginMove;
    }
    // It went down with the ball past two floors and stays above it while the ball bounces.
    EXPECT_LT(previous, start - 2.0f * HelixLayout::kFloorSpacing);
    EXPECT_NEAR(previous, lowestBall + Helix_CamController::kFollowHeight, 0.15f);
    EXPECT_GT(framesFollowing, 0);
    EXPECT_FALSE(Helix_CamController::instance->_beginMove) << "a bounce stops the follow";
}

TEST_F(HelixRoundTest, AnEmptiedFloorIsNotScoredAgain) {
    startHelix();
    playText(std::string(kOpen) + kShut);
    ASSERT_TRUE(bounceOn(1));
    // The ball bounced on floor 1 only: floor 0 was broken on the way and scored once.
    EXPECT_EQ(round()._totalScore, 20);
    EXPECT_EQ(round().floorsBroken, 1);
    driver.step(120);
    EXPECT_EQ(round()._totalScore, 20) << "an emptied floor is not scored again";
}

TEST_F(HelixRoundTest, AnObstacleEndsTheRound) {
    startHelix();
    FakeScreen screen;
    // A red stretch of ring right under the ball.
    playText("1,1,0,160,1,False,0,0;|");
    ASSERT_TRUE(driver.stepUntil([] { return GameState::state != GameState::State::InGame; }, 60 * 3));
    EXPECT_EQ(GameState::state, GameState::State::GameOver);
    const float stoppedAt = ball().GetCurrentPos().y;
    driver.step(60);
    EXPECT_EQ(screen.gameOver, 1) << "the round-end sequence starts 0.7 s later";
    EXPECT_EQ(screen.passLevel, 0);
    EXPECT_NEAR(ball().GetCurrentPos().y, stoppedAt, 1e-4f) << "the ball stays where it died";
    const auto& rounds = vt::RunReport::document()["rounds"];
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0]["mode"], "helix");
    EXPECT_EQ(rounds[0]["passed"], false);
    EXPECT_EQ(rounds[0]["level"], 1);
}

TEST_F(HelixRoundTest, TheGoalAtTheFootPassesTheLevel) {
    startHelix(7);
    FakeScreen screen;
    playText(kOpen);  // one floor to break, then the goal
    ASSERT_TRUE(driver.stepUntil([] { return GameState::state != GameState::State::InGame; }, 60 * 10));
    EXPECT_EQ(GameState::state, GameState::State::PassLevel);
    EXPECT_EQ(round()._currentLoftIndex, Helix_RootManager::kLoftCount) << "the ball stands over the last floor";
    driver.step(60);
    EXPECT_EQ(screen.passEffect, 1);
    EXPECT_EQ(screen.passLevel, 1);
    EXPECT_EQ(screen.gameOver, 0);
    const auto& r = vt::RunReport::document()["rounds"].at(0);
    EXPECT_EQ(r["level"], 7);
    EXPECT_EQ(r["floors_broken"], 1);
    EXPECT_EQ(r["score"], 20);
    EXPECT_EQ(r["tickets"], 3);
    EXPECT_EQ(r["passed"], true);
}

TEST_F(HelixRoundTest, ARoundEndsOnceWhenTheBallMeetsAnObstacleOnTheGoal) {
    startHelix();
    FakeScreen screen;
    // Twenty empty floors, then a red stretch lying on the goal: both are met in the same step.
    std::string text;
    for (int i = 0; i < 20; ++i) text += "|";
    text += "1,1,0,160,1,False,0,0;|";
    playText(text);
    ASSERT_TRUE(driver.stepUntil([] { return GameState::state != GameState::State::InGame; }, 60 * 15));
    const GameState::State ended = GameState::state;
    driver.step(120);
    EXPECT_EQ(GameState::state, ended);
    EXPECT_EQ(vt::RunReport::document()["rounds"].size(), 1u);
    EXPECT_EQ(screen.gameOver + screen.passLevel, 1);
}

TEST_F(HelixRoundTest, AtMostNineSplashMarksStayAndTheOldestGoesFirst) {
    startHelix();
    playText(kShut);
    auto& marks = *Helix_ShadowPoolManager::instance;
    std::vector<vt::GameObject*> made;
    for (int bounce = 0; bounce < 11; ++bounce) {
        ASSERT_TRUE(driver.stepUntil([] { return velocityY() < 0.0f; }, 120));
        ASSERT_TRUE(bounceOn(0, 120)) << "bounce " << bounce;
        made.push_back(marks.listCurrent.back().get());
        EXPECT_EQ(marks.currentCount(), std::min(bounce + 1, Helix_ShadowPoolManager::kMaxMarks));
    }
    // The first two marks were taken back (and reused); the newest nine are shown, oldest first.
    ASSERT_EQ(marks.listCurrent.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(marks.listCurrent[i].get(), made[i + 2]) << i;
    for (const auto& m : marks.listCurrent) EXPECT_NEAR(m->transform().lossyScale().x, Helix_ShadowPoolManager::kMarkScale, 1e-4f);
    // Breaking a floor clears them all.
    drag(-0.9f);
    ASSERT_TRUE(driver.stepUntil([&] { return round().floorsBroken == 1; }, 60 * 4));
    EXPECT_EQ(marks.currentCount(), 0);
}

TEST_F(HelixRoundTest, ADragTurnsTheTowerWithTheFingerEvenPastHalfATurn) {
    struct Case {
        float sensitivity;
        float fraction;  // of the screen's width, to the right
        float turn;      // degrees the tower ends at
    };
    const Case cases[] = {
        {0.5f, 0.5f, -100.0f}, {0.5f, -0.95f, 190.0f}, {1.0f, -0.8f, 200.0f}, {0.0f, 0.6f, -90.0f}};
    startHelix();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        GameDate::rotateSensitivity = c.sensitivity;
        playText(kShut);
        drag(c.fraction, 2);
        // The drawn turn follows the finger's way the whole time, never the short way round.
        float unwrapped = 0.0f;
        float drawn = tower().transform().eulerAngles().y;
        unwrapped = drawn > 180.0f ? drawn - 360.0f : drawn;
        for (int i = 0; i < 180; ++i) {
            driver.step();
            const float now = tower().transform().eulerAngles().y;
            const float step = std::remainder(now - drawn, 360.0f);
            drawn = now;
            unwrapped += step;
            EXPECT_GE(step * c.turn, -1e-3f) << "frame " << i;
        }
        EXPECT_NEAR(unwrapped, c.turn, 1.0f);
        EXPECT_NEAR(tower().CurrentAngle(), c.turn, 1.0f);
    }
}

TEST_F(HelixRoundTest, ASwingingSegmentTurnsBackAtBothEndsWhereverTheyAreWritten) {
    struct Case {
        const char* floor;
        float low, high;  // the swing's ends as signed degrees
    };
    // Ends past 360, below zero, and on both sides of zero.
    const Case cases[] = {{"1,1,0,30,1,True,350,400;", -10.0f, 40.0f},
                          {"1,1,0,0,1,True,-40,20;", -40.0f, 20.0f},
                          {"1,0,0.24,10,0.85,True,-60,100;", -60.0f, 100.0f}};
    startHelix();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        // On floor 10, far below the ball bouncing on floor 0.
        std::string text = kShut;
        for (int i = 1; i < 10; ++i) text += "|";
        playText(text + c.floor + "|");
        Helix_Item* item = nullptr;
        vt::GameObject* loft = tower()._loft[10].get();
        for (std::size_t ch = 0; ch < loft->childCount(); ++ch) {
            if (auto* it = loft->child(ch)->getComponent<Helix_Item>()) item = it;
        }
        ASSERT_NE(item, nullptr);
        float low = 1e9f, high = -1e9f;
        int reversals = 0;
        bool toRight = item->_flagRotToRight;
        const float span = c.high - c.low;
        for (int i = 0; i < static_cast<int>((2.0f * span / Helix_Item::kSwingSpeed + 3.0f) * 60.0f); ++i) {
            driver.step();
            const float yaw = std::remainder(item->transform().localEulerAngles().y - (c.low + c.high) * 0.5f, 360.0f) +
                              (c.low + c.high) * 0.5f;
            low = std::min(low, yaw);
            high = std::max(high, yaw);
            if (item->_flagRotToRight != toRight) {
                ++reversals;
                toRight = item->_flagRotToRight;
            }
        }
        EXPECT_GE(reversals, 2);
        EXPECT_NEAR(low, c.low, 1.5f);
        EXPECT_NEAR(high, c.high, 1.5f);
    }
}

}  // namespace helix_test
