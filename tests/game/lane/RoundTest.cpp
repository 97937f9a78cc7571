// The round: the ball supply and hand-out, hole scores, flashing holes and their rewards, the fire
// streak, the camera following the last ball, crazy mode's flashing holes, the end of the round and
// the scoreboard.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Random.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Animation.h"
#include "engine/render/Material.h"
#include "engine/ui/UILabel.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/lane/ExtraBalllPoolManager.h"
#include "game/lane/ItemMoveController.h"
#include "game/lane/OnFirePoolManager.h"
#include "game/lane/TicketsPoolManager.h"
#include "tests/game/lane/LaneFixture.h"

namespace lane_test {
namespace {

// One ball is already out when startLane returns. Thirty more frames pass without a launch, so a
// hand-out driven by time alone would show up here as a second ball.
TEST_F(LaneFixture, ARoundHandsOutOneBallOnItsFirstFrameWithNoNewestBall) {
    startLane();
    EXPECT_EQ(round().AllVantrel.size(), 1u);
    EXPECT_EQ(round().AllVantrel.front()->name(), "ball0");
    driver.step(30);
    EXPECT_EQ(round().AllVantrel.size(), 1u) << "the next ball waits for this one to roll past";
}

TEST_F(LaneFixture, TheSupplyIsNineBallsPlusUpgradesAndTheSceneBuff) {
    startLane();
    EXPECT_EQ(round().VantrelCount, 9);
    // The level and the skin are set before Reset(), which works out the new supply from them. The
    // skin's share is read from its own table row, so a changed buff in the table does not break
    // the test, while a supply that ignores the row does.
    for (const int level : {0, 2, 4}) {
        for (const int skin : {0, 6}) {
            GameDate::BallCountLevel = level;
            GameDate::sceneTexture = skin;
            round().Reset();
            const auto* row = PrototypeManagerCenter::instance->_pLanguageInfoManager->GetItemByKey(skin);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(round().VantrelCount, 9 + level + row->GetSceneBuff()) << "level " << level << " skin " << skin;
        }
    }
    // The same sum as a plain number: 9 + 4 = 13. It holds only while skin 0 has a buff of 0 in
    // the table, so it also pins the default skin.
    GameDate::sceneTexture = 0;
    GameDate::BallCountLevel = 4;
    round().Reset();
    EXPECT_EQ(round().VantrelCount, 13);
}

// One judged ball: the hole and the multiplier go in, the other fields are the results expected
// from a round whose score and tickets start at zero. keepsCombo tells whether a combo of 2 grows
// to 3 or falls to 0.
struct HoleCase {
    int hole, bonus;
    int points, tickets;
    bool keepsCombo;
};
// Points are the hole's own value times the bonus: hole 2 is worth 100, so 100 x 3 = 300, and hole
// 5 is worth 30, so 30 x 6 = 180. Holes 6 and 7 still score but break the combo, as hole 8 does,
// while hole 9 pays nothing and yet keeps it.
const HoleCase kHoleCases[] = {
    {1, 1, 100, 2, true}, {2, 3, 300, 4, true}, {3, 4, 200, 2, true}, {4, 1, 40, 1, true}, {5, 6, 180, 3, true},
    {6, 2, 40, 0, false}, {7, 4, 40, 0, false}, {8, 5, 0, 0, false},  {9, 2, 0, 0, true},
};

TEST_F(LaneFixture, HolesPayTheirPointsTimesTheMultiplierAndTheirTicketsIntoTheRound) {
    startLane();
    const int profileTickets = GameDate::totalTickets;
    for (const HoleCase& c : kHoleCases) {
        // Empty lists keep flashing rewards out of the result, so the ticket column holds the
        // plain payout of the hole alone. It is repeated for each case because the state must not
        // depend on the ball judged before.
        flash({}, {});
        round().Scorebouns = c.bonus;
        round().Score_Current = 0;
        round().currentRoundWinTickets = 0;
        // The combo starts at 2 and not at 0 so that both outcomes can be told apart: 3 when the
        // hole keeps it, 0 when the hole breaks it. From 0, a broken combo would look the same as
        // an untouched one.
        round().comboCount = 2;
        round().comboDoubleHitCount = 2;
        round().JudgeBallEnter(c.hole);
        EXPECT_EQ(round().Score_Current, c.points) << "hole " << c.hole;
        EXPECT_EQ(round().currentRoundWinTickets, c.tickets) << "hole " << c.hole;
        EXPECT_EQ(round().comboCount, c.keepsCombo ? 3 : 0) << "hole " << c.hole;
        // A plain hit in holes 1 to 8 clears the run of flashing hits. Hole 9 is left out, so this
        // test fixes nothing about what it does to that count.
        if (c.hole <= 8) {
            EXPECT_EQ(round().comboDoubleHitCount, 0) << "hole " << c.hole;
        }
    }
    EXPECT_EQ(GameDate::totalTickets, profileTickets) << "the round-end screen pays the profile, not each hole";
}

// Hole 3 would normally raise the combo and hole 8 would reset it to 0. Once the screen marks the
// crazy combo as reached, both must leave the 5 alone.
TEST_F(LaneFixture, AReachedCrazyComboNeitherGrowsNorBreaks) {
    startLane();
    screen().whetherComboIsAchieve = true;
    flash({}, {});
    round().comboCount = 5;
    round().JudgeBallEnter(3);
    round().JudgeBallEnter(8);
    EXPECT_EQ(round().comboCount, 5);
}

// bonusBefore is written into Scorebouns before the hit; the other numbers are read back after it.
// extraBalls is a difference from the supply before the hit, while tickets, ticketHits and points
// are totals, so they rely on a freshly reset round.
struct TwinkleCase {
    TwinkleType type;
    int bonusBefore;
    int bonusAfter, tickets, extraBalls, ticketHits, points;
};
// The division by 3 drops the remainder: for the ball row 4 / 3 is 1, giving 3 x 1 + 3 = 6, and
// for the ticket row 5 x 1 + 5 = 10. Hole 3 is worth 50 points, multiplied by the bonus after the
// hit, so the first row scores 50 x 3 = 150 and not 100.
const TwinkleCase kTwinkles[] = {
    {TwinkleType::bonus, 2, 3, 6, 0, 0, 150},   // multiplier up first, then 3 x (3 / 3) + 3
    {TwinkleType::ball, 4, 4, 6, 1, 0, 200},    // 3 x (4 / 3) + 3, another ball
    {TwinkleType::ticket, 5, 5, 10, 0, 1, 250},  // 5 x (5 / 3) + 5
};

TEST_F(LaneFixture, EachFlashingHoleTypePaysItsReward) {
    startLane();
    for (const TwinkleCase& c : kTwinkles) {
        // Each case needs a new round, because the tickets and hit counts below are compared with
        // absolute values. The round is judged only once it is back in play, hence the wait for
        // InGame.
        round().Reset();
        ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::InGame; }, 200));
        const int balls = round().VantrelCount;
        flash({3}, {c.type});
        round().Scorebouns = c.bonusBefore;
        round().JudgeBallEnter(3);
        EXPECT_EQ(round().Scorebouns, c.bonusAfter);
        EXPECT_EQ(round().currentRoundWinTickets, c.tickets);
        EXPECT_EQ(round().VantrelCount, balls + c.extraBalls);
        EXPECT_EQ(round().extraBallCount, c.extraBalls);
        EXPECT_EQ(round().ticketsCount, c.ticketHits);
        EXPECT_EQ(round().Score_Current, c.points);
        // One hit clears the whole list, so a second ball cannot collect the same flashing hole
        // before new ones are drawn.
        EXPECT_TRUE(round().TwinkleIndexList.empty());
        // The popup must show the tickets actually paid, multiplier included: the same 10 as in
        // the table row.
        if (c.type == TwinkleType::ticket) {
            ASSERT_EQ(TicketsPoolManager::instance->listCurrent.size(), 1u);
            auto* popup = TicketsPoolManager::instance->listCurrent.front()->getComponent<ItemMoveController>();
            EXPECT_EQ(popup->count->text(), "10");
        }
        if (c.type == TwinkleType::ball) {
            EXPECT_EQ(ExtraBalllPoolManager::instance->listCurrent.size(), 1u);
        }
        // The next flashing holes come 0.8 s later.
        driver.stepSeconds(0.7);
        EXPECT_TRUE(round().TwinkleIndexList.empty());
        // The two checks sit on either side of the delay, at 0.7 s and at 0.9 s, which leaves 0.1
        // s of room for frame rounding.
        driver.stepSeconds(0.2);
        EXPECT_FALSE(round().TwinkleIndexList.empty());
    }
}

TEST_F(LaneFixture, TheThirdFlashingHitLightsTheFireStreakOncePerRound) {
    startLane();
    // The third hit lights the streak. The fourth goes past the threshold to show that the streak
    // stays lit and that no second effect is taken from the pool.
    for (int hit = 1; hit <= 4; ++hit) {
        flash({1}, {TwinkleType::ticket});
        round().JudgeBallEnter(1);
        EXPECT_EQ(round().flagOnFire, hit >= 3) << "hit " << hit;
        EXPECT_EQ(OnFirePoolManager::instance->listCurrent.size(), hit >= 3 ? 1u : 0u) << "hit " << hit;
    }
    EXPECT_FALSE(round().flagOnFireShowOnce);
    // The cleared flagOnFireShowOnce marks the streak as already shown in this round. Reset() must
    // set it again and return the effect to the pool, or the next round could never light its own
    // streak.
    round().Reset();
    EXPECT_FALSE(round().flagOnFire);
    EXPECT_TRUE(round().flagOnFireShowOnce);
    EXPECT_EQ(round().comboCountOnfire, 0);
    EXPECT_TRUE(OnFirePoolManager::instance->listCurrent.empty());
}

TEST_F(LaneFixture, AnExtraBallWonWhileTheCameraFollowsTheLastBallBringsTheCameraBackAndOneMoreBall) {
    startLane();
    // With one ball left, the swipe below launches the last one. That takes the supply to 0, which
    // is what sends the camera forward.
    round().VantrelCount = 1;
    swipeAtSpeed(0, 600);
    ASSERT_EQ(round().VantrelCount, 0);
    EXPECT_TRUE(round().flagMoveForward);
    vt::Animation* camera = round().camAinmation.get();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->isPlaying("MoveForward_Classic"));
    // Counted after the launch, so the launched ball is included and only the ball won below can
    // raise the number.
    const std::size_t handedOut = round().AllVantrel.size();
    flash({2}, {TwinkleType::ball});
    round().JudgeBallEnter(2);
    EXPECT_EQ(round().VantrelCount, 1);
    // Two frames are enough for the camera to turn back, but the replacement ball is not due yet;
    // it is waited for separately below.
    driver.step(2);
    EXPECT_FALSE(round().flagMoveForward);
    EXPECT_TRUE(camera->isPlaying("GameOverMoveBack_Classic"));
    // The new ball comes once the last one has rolled far enough up the lane.
    EXPECT_TRUE(driver.stepUntil([&] { return round().AllVantrel.size() == handedOut + 1; }, 60));
    EXPECT_NE(waitingBall(), nullptr);
}

TEST_F(LaneFixture, CrazyLevelsAlwaysFlashThreeHolesOfThreeTypes) {
    // The mode is chosen before startLane() so that the lane starts up as a crazy level.
    GameController::ClassicMode = false;
    GameController::CrazyMode = true;
    startLane();
    // The holes are drawn at random, so one good draw proves little; the rules have to hold for
    // 300 in a row.
    for (int draw = 0; draw < 300; ++draw) {
        round().ChangeTwinkleHole();
        ASSERT_EQ(round().TwinkleIndexList.size(), 3u);
        // A set drops duplicates, so a size of 3 means three different holes. It is also sorted,
        // which makes its first and last entries the lowest and highest hole drawn.
        const std::set<int> holes(round().TwinkleIndexList.begin(), round().TwinkleIndexList.end());
        EXPECT_EQ(holes.size(), 3u);
        EXPECT_GE(*holes.begin(), 1);
        EXPECT_LE(*holes.rbegin(), 5);
        std::set<TwinkleType> types(round().TwinkleTypeList.begin(), round().TwinkleTypeList.end());
        EXPECT_EQ(types.size(), 3u);
    }
    // Each marker sits over its hole.
    for (std::size_t i = 0; i < 3; ++i) {
        const TwinkleType type = round().TwinkleTypeList[i];
        // There is one marker object per type, picked by type and not by position in the list.
        // This is why the three types must differ: two holes of one type would need the same
        // marker in two places.
        const auto& marker = type == TwinkleType::ticket ? round().extraTicket : type == TwinkleType::ball ? round().extraBall : round().extraBonus;
        EXPECT_TRUE(marker->activeSelf());
        // Holes are numbered from 1 and twinklePoint from 0, so hole 5 is found at index 4.
        const vt::Vec3 at = round().twinklePoint[static_cast<std::size_t>(round().TwinkleIndexList[i] - 1)]->transform().position();
        EXPECT_LT(glm::distance(marker->transform().position(), at), 1e-4f);
    }
}

TEST_F(LaneFixture, ClassicRoundsFlashOneTwoOrThreeHolesAtTheirOdds) {
    startLane();
    // Seeding after startLane() makes the counts repeatable, however many random numbers the
    // start-up has used.
    vt::Random::seed(7);
    std::map<std::size_t, int> counts;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        round().ChangeTwinkleHole();
        ++counts[round().TwinkleIndexList.size()];
    }
    // The three odds add up to 1, which leaves no room for a draw of another size. With 4000 draws
    // the margin of 0.03 is 120 draws: between 680 and 920 of them may flash a single hole. That
    // is more than three standard deviations for each of the three odds.
    EXPECT_NEAR(counts[1] / static_cast<double>(draws), 0.20, 0.03);
    EXPECT_NEAR(counts[2] / static_cast<double>(draws), 0.24, 0.03);
    EXPECT_NEAR(counts[3] / static_cast<double>(draws), 0.56, 0.03);
}

TEST_F(LaneFixture, TheRoundEndsWhenNoBallIsLeftAndEveryBallHasDroppedBelowTheLane) {
    startLane();
    round().VantrelCount = 0;
    vt::GameObject* ball = round().AllVantrel.front().get();
    // The limit lies between these two heights: a ball at -2.4 still counts as on the lane, one at
    // -2.5 as dropped.
    ball->transform().setPosition({0.0f, -2.4f, 0.0f});
    EXPECT_FALSE(round().GameOverJudge());
    ball->transform().setPosition({0.0f, -2.5f, 0.0f});
    EXPECT_TRUE(round().GameOverJudge());
    round().VantrelCount = 1;
    EXPECT_FALSE(round().GameOverJudge()) << "a ball still to launch";
    round().VantrelCount = 0;
    // With no ball in the list there is none left to wait for, so an empty list ends the round
    // instead of blocking it.
    round().AllVantrel.clear();
    EXPECT_TRUE(round().GameOverJudge()) << "no ball handed out at all";
}

TEST_F(LaneFixture, AtTheEndTheRoundAsksForTheRoundEndScreenOnceTheCameraIsBack) {
    for (const bool crazy : {false, true}) {
        SCOPED_TRACE(crazy ? "crazy" : "classic");
        GameController::ClassicMode = !crazy;
        GameController::CrazyMode = crazy;
        // Only the first pass starts the lane. The crazy pass reuses it, and restartRound() begins
        // a round under the new mode flags.
        if (!GameController::instance) startLane();
        int taskChanges = 0;
        screen().taskChangeEvent.emplace_back([&] { ++taskChanges; });
        restartRound();
        // Drops whatever the restart itself raised, so that only the ball played below is counted.
        taskChanges = 0;
        ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::InGame && waitingBall(); }, 200));
        // Makes the next launch the last one, so the round can end after a single ball.
        round().VantrelCount = 1;
        swipeAtSpeed(0, 300);
        ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::GameOver; }, 60 * 8));
        EXPECT_TRUE(round().camAinmation->isPlaying("GameOverMoveBack_Classic"));
        EXPECT_FALSE(screen().flag_ShowGameOver || screen().flag_ShowPassLevel) << "not while the camera moves";
        // The window is asked for only after the camera has come to rest, so the test first lets
        // the animation finish and then gives the round 30 more frames to raise its flag.
        driver.stepUntil([&] { return !round().camAinmation->isPlaying(); }, 120);
        driver.step(30);
        const auto& rounds = vt::RunReport::document()["rounds"];
        ASSERT_FALSE(rounds.empty());
        // Exactly one round-end window is due: the crazy one as the level's targets say.
        EXPECT_NE(screen().flag_ShowGameOver, screen().flag_ShowPassLevel);
        // A classic round always ends in the game-over window. A crazy one shows the pass window
        // exactly when the report of the round says its targets were met.
        EXPECT_EQ(screen().flag_ShowPassLevel, crazy && rounds.back()["passed"].get<bool>());
        if (crazy) {
            EXPECT_GT(taskChanges, 0) << "every judged ball refreshes the task panel";
        } else {
            EXPECT_EQ(taskChanges, 0);
        }
        EXPECT_EQ(rounds.back()["mode"], crazy ? "crazy" : "classic");
        EXPECT_EQ(rounds.back()["balls_launched"], 1);
    }
}

TEST_F(LaneFixture, TheScoreboardShowsFourScoreDigitsTheBallsTheSignAndTheBonus) {
    startLane();
    struct Case {
        int score, balls, bonus;
        std::array<int, 8> digits;
    };
    // Slots 0 to 3 hold the score, 4 and 5 the balls, 6 the sign and 7 the bonus, each as an index
    // into title_tex. Index 10 is the sign's texture and not a digit. A score of 420 is padded to
    // 0 4 2 0 and 9 balls to 0 9; a bonus of 12 does not fit its single slot and comes out as 0.
    const Case cases[] = {
        {420, 9, 3, {0, 4, 2, 0, 0, 9, 10, 3}},
        {12345, 13, 12, {9, 9, 9, 9, 1, 3, 10, 0}},  // past the board's four digits it shows 9999
        {0, -1, 1, {0, 0, 0, 0, 0, 0, 10, 1}},       // a negative count shows as 0
    };
    for (const Case& c : cases) {
        round().Score_Current = c.score;
        round().VantrelCount = c.balls;
        round().Scorebouns = c.bonus;
        EXPECT_EQ(round().ScoreboardDigits(), c.digits) << c.score;
        // The digits are worked out on demand, but the materials follow only when a frame runs.
        // Without this step the loop below would compare the textures of the previous case.
        driver.step();
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(round().title_mat[i]->mainTexture, round().title_tex[static_cast<std::size_t>(c.digits[i])]) << i;
        }
    }
}

}  // namespace
}  // namespace lane_test
