// The timed round: balls without count until the clock runs out, the clock in the bar and on the
// scoreboard, flashing holes that never offer an extra ball, the round's end once the last rolling ball
// has settled, and its best score kept under its own key.
#include <nlohmann/json.hpp>
#include <set>

#include "engine/prefs/Prefs.h"
#include "engine/ui/UILabel.h"
#include "game/foundation/GameUtility.h"
#include "game/screens/InGameWindowState.h"
#include "tests/game/lane/LaneFixture.h"

namespace lane_test {
namespace {

class SpeedballTest : public LaneFixture {
protected:
    // The mode is switched on here, before a test calls startLane, so that the round starts as a
    // timed one.
    void SetUp() override {
        LaneFixture::SetUp();
        GameController::SpeedballMode = true;
    }
    // The flag is static and outlives the fixture; left on, it would turn rounds of later tests in
    // the same process into timed ones.
    void TearDown() override { GameController::SpeedballMode = false; }

    // Gives null when the clock is missing or hidden, so a non-null result also proves that it
    // shows. "Time" is searched for beneath the clock, which keeps a label of that name elsewhere
    // on the screen from being read by mistake.
    const vt::UILabel* clockLabel() {
        const vt::GameObject* clock = GameUtility::FindDeepChild(&screen().gameObject(), "SpeedballClock");
        if (!clock || !clock->activeInHierarchy()) return nullptr;
        const vt::GameObject* time = GameUtility::FindDeepChild(clock, "Time");
        return time ? time->getComponent<vt::UILabel>() : nullptr;
    }
};

TEST_F(SpeedballTest, BallsComeWithoutCountUntilTheClockRunsOutThenTheRoundEndsAndKeepsItsOwnBest) {
    // The classic best is set to 50 in the preferences here and in memory after the start, so a
    // timed score written to either place would show at the end.
    vt::Prefs::SetInt("Vantrel_bestScore", 50);
    startLane();
    ASSERT_NE(clockLabel(), nullptr) << "the clock shows in the bar";
    EXPECT_EQ(clockLabel()->text(), "1:00");
    GameDate::bestScore = 50;

    // More balls than a classic round has, each one ready as soon as the last has rolled away.
    int launched = 0;
    // The clock condition keeps the loop from running on past the end of the round; if balls come
    // too slowly, it stops early and the count of 14 below fails.
    while (launched < 14 && round().speedballClock > 1.0f) {
        ASSERT_TRUE(waitForBall()) << "a ball is ready after launch " << launched;
        // Still above 9 before the fourteenth launch, so launching does not run the count down.
        EXPECT_GT(round().VantrelCount, 9);
        swipeAtSpeed(0.0f, 600.0f);
        ++launched;
    }
    EXPECT_EQ(launched, 14);
    EXPECT_EQ(round().ballsLaunched, 14);
    EXPECT_EQ(GameState::state, GameState::State::InGame);
    EXPECT_NE(clockLabel()->text(), "1:00") << "the clock ran while the balls rolled";

    // The clock runs out: the waiting ball leaves, the rolling ones settle, the round ends.
    ASSERT_TRUE(driver.stepUntil([&] { return round().speedballClock <= 0.0f; }, 60 * 62));
    // One more frame lets the count, the waiting ball and the label follow the clock to zero.
    driver.step();
    EXPECT_EQ(round().VantrelCount, 0);
    EXPECT_EQ(waitingBall(), nullptr) << "no ball waits once the time is over";
    EXPECT_EQ(clockLabel()->text(), "0:00");
    // Either window counts as the end of the round, since the rating dialogue may stand where the
    // game over screen would.
    ASSERT_TRUE(driver.stepUntil([&] { return screen().inGameWindowState == InGameWindowState::GameOver ||
                                              screen().inGameWindowState == InGameWindowState::RateDialoge; },
                                 60 * 15));
    const nlohmann::json& rounds = vt::RunReport::document()["rounds"];
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0]["mode"], "speedball");
    // The ball that was waiting when time ran out was not launched and is not counted.
    EXPECT_EQ(rounds[0]["balls"], 14);
    const int score = rounds[0]["score"].get<int>();
    EXPECT_GT(score, 0);
    // The default of -1 tells a key that was never written from a stored score.
    EXPECT_EQ(vt::Prefs::GetInt("Vantrel_bestScoreSpeedball", -1), score);
    EXPECT_EQ(vt::Prefs::GetInt("Vantrel_bestScore", -1), 50) << "the classic best is another key";
    EXPECT_EQ(GameDate::bestScore, 50);
}

TEST_F(SpeedballTest, TheClockStandsStillWhileTheRoundIsNotInPlay) {
    startLane();
    driver.step(60);
    const float running = round().speedballClock;
    // Sixty steps are about one second of play, hence the full clock less one.
    EXPECT_NEAR(running, GameController::SPEEDBALL_SECONDS - 1.0f, 0.1f);
    GameState::state = GameState::State::Pause;
    driver.step(120);
    // Compared exactly, because a paused round may not lose even a fraction of a frame.
    EXPECT_EQ(round().speedballClock, running);
    GameState::state = GameState::State::InGame;
    driver.step(30);
    EXPECT_LT(round().speedballClock, running);
    // Retry starts a full clock.
    restartRound();
    EXPECT_EQ(round().speedballClock, GameController::SPEEDBALL_SECONDS);
}

TEST_F(SpeedballTest, FlashingHolesPayTicketsAndMultipliersButNeverAnExtraBall) {
    startLane();
    std::set<TwinkleType> seenTimed, seenClassic;
    // The classic pass is the control: it shows that these draws can yield an extra ball, so its
    // absence from the timed pass means something.
    for (const bool timed : {true, false}) {
        GameController::SpeedballMode = timed;
        for (int draw = 0; draw < 200; ++draw) {
            round().ChangeTwinkleHole();
            EXPECT_GE(round().TwinkleTypeList.size(), 1u);
            EXPECT_EQ(round().TwinkleTypeList.size(), round().TwinkleIndexList.size());
            for (const TwinkleType t : round().TwinkleTypeList) (timed ? seenTimed : seenClassic).insert(t);
        }
        EXPECT_FALSE(timed && round().extraBall->activeSelf()) << "no extra-ball marker on the lane";
    }
    // Exact equality demands that both remaining types turned up in the 200 draws and that no
    // other did.
    EXPECT_EQ(seenTimed, (std::set<TwinkleType>{TwinkleType::ticket, TwinkleType::bonus}));
    EXPECT_EQ(seenClassic.count(TwinkleType::ball), 1u) << "a classic round still has them";
}

TEST_F(SpeedballTest, TheScoreboardShowsTheSecondsLeftWhereAClassicRoundShowsItsBalls) {
    startLane();
    struct Case {
        float clock;
        int tens, units;
    };
    // Seconds are rounded up: 42.3 shows 43, 9.01 shows 10 and 0.5 still shows 01, so the board
    // does not read zero while time is left.
    for (const Case c : {Case{60.0f, 6, 0}, Case{42.3f, 4, 3}, Case{9.01f, 1, 0}, Case{0.5f, 0, 1}}) {
        round().speedballClock = c.clock;
        // Read without a step in between, so the clock is still exactly the value just set.
        const auto digits = round().ScoreboardDigits();
        EXPECT_EQ(digits[4], c.tens) << c.clock;
        EXPECT_EQ(digits[5], c.units) << c.clock;
    }
}

}  // namespace
}  // namespace lane_test
