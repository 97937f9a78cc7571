// The lane's bots, run the way the game's command line runs them: a whole classic round, a crazy
// level, and the sweep that must reach every hole.
#include <nlohmann/json.hpp>
#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "engine/platform/Bot.h"
#include "app/bots/LaneBots.h"
#include "app/bots/LaneHand.h"
#include "game/foundation/SceneFadeIn.h"
#include "tests/game/lane/LaneFixture.h"

namespace lane_test {
namespace {

class LaneBotsTest : public LaneFixture {
protected:
    // Boots into the lane and lets the plan play until it is done (or `maxFrames` have run).
    bool play(const std::string& plan, bool expert, int maxFrames) {
        LaneBots::registerAll(expert);
        bot = vt::BotRegistry::create(plan);
        if (!bot) return false;
        registerGameScenes(engine, "Scene_Game");
        if (!engine.loadSceneNow(bootSceneName())) return false;
        for (int i = 0; i < maxFrames && !bot->finished(); ++i) {
            bot->beforeFrame();
            driver.step();
        }
        return bot->finished();
    }
    std::unique_ptr<vt::Bot> bot;
};

TEST_F(LaneBotsTest, TheClassicBotPlaysAWholeRound) {
    for (const bool expert : {false, true}) {
        SCOPED_TRACE(expert ? "expert" : "novice");
        vt::RunReport::clear();
        ASSERT_TRUE(play("classic", expert, 60 * 60));
        EXPECT_EQ(engine.activeSceneName(), "Scene_Hall") << "the bot leaves through the window's Exit";
        // It stops once the hall has faded in, so the run's last picture is of the hall.
        ASSERT_NE(SceneFadeIn::instance, nullptr);
        EXPECT_LE(SceneFadeIn::instance->alpha, 0.0f);
        const auto& rounds = vt::RunReport::document()["rounds"];
        ASSERT_EQ(rounds.size(), 1u);
        const auto& r = rounds[0];
        EXPECT_EQ(r["mode"], "classic");
        EXPECT_GT(r["score"].get<int>(), 0);
        EXPECT_EQ(r["balls_launched"].get<int>(), 9 + r["extra_balls"].get<int>()) << "every ball launched";
        for (const auto& l : vt::RunReport::document()["launches"]) EXPECT_EQ(l["scheme"], expert ? "expert" : "novice");
    }
}

// A drag the lane refuses (one that runs onto the side wall) is learnt from instead of repeated for
// ever, so expert play ends on every seed; seed 8 once hung.
TEST_F(LaneBotsTest, TheExpertBotFinishesItsRoundOnEverySeedTried) {
    for (const std::uint32_t seed : {8u, 1u, 12u}) {
        SCOPED_TRACE(seed);
        vt::RunReport::clear();
        vt::Random::seed(seed);
        ASSERT_TRUE(play("classic", true, 60 * 90));
        EXPECT_EQ(engine.activeSceneName(), "Scene_Hall");
        ASSERT_EQ(vt::RunReport::document()["rounds"].size(), 1u);
    }
}

TEST_F(LaneBotsTest, TheCrazyBotPlaysTheLevelItIsGiven) {
    ASSERT_TRUE(play("crazy:7", false, 60 * 60));
    const auto& r = vt::RunReport::document()["rounds"][0];
    EXPECT_EQ(r["mode"], "crazy");
    EXPECT_EQ(r["level"], 7);
    EXPECT_FALSE(vt::BotRegistry::create("crazy:300"));
    EXPECT_FALSE(vt::BotRegistry::create("crazy:x"));
}

TEST_F(LaneBotsTest, TheSweepReachesEveryHole) {
    for (const bool expert : {false, true}) {
        SCOPED_TRACE(expert ? "expert" : "novice");
        vt::RunReport::clear();
        ASSERT_TRUE(play("lane-sweep", expert, 60 * 60 * 10));
        std::set<int> holes;
        for (const auto& l : vt::RunReport::document()["launches"]) {
            if (l["hole"].is_number_integer()) holes.insert(l["hole"].get<int>());
        }
        EXPECT_EQ(holes, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        const auto& sweep = vt::RunReport::document()["lane_sweep"];
        EXPECT_EQ(sweep["holes_reached"].size(), 8u);
        // No gesture is lost: each launched a ball or is reported as one that launched nothing.
        EXPECT_EQ(vt::RunReport::document()["launches"].size() + sweep["launched_nothing"].get<std::size_t>(),
                  sweep["gestures"].get<std::size_t>());
        if (!expert) {
            EXPECT_EQ(sweep["launched_nothing"], 0) << "a swipe made while input is accepted always launches";
        }
    }
}


// A person's hand: the exact bot repeats its few measured swipes, the human one never swipes the
// same twice, and still plays the whole round.
TEST_F(LaneBotsTest, TheHumanBotScattersEverySwipeAndPlaysTheRound) {
    const auto distinctSwipes = [] {
        std::set<std::pair<long, long>> seen;
        for (const auto& l : vt::RunReport::document()["launches"]) {
            seen.insert({std::lround(l["gesture_x"].get<double>()), std::lround(l["gesture_z"].get<double>())});
        }
        return seen.size();
    };
    vt::RunReport::clear();
    ASSERT_TRUE(play("classic", false, 60 * 60));
    const std::size_t exact = distinctSwipes();
    vt::RunReport::clear();
    vt::Random::seed(1);
    ASSERT_TRUE(play("classic:human", false, 60 * 60));
    const auto& rounds = vt::RunReport::document()["rounds"];
    ASSERT_EQ(rounds.size(), 1u);
    const auto& launches = vt::RunReport::document()["launches"];
    EXPECT_EQ(rounds[0]["balls_launched"].get<int>(), 9 + rounds[0]["extra_balls"].get<int>());
    EXPECT_EQ(distinctSwipes(), launches.size()) << "every swipe strays its own way";
    EXPECT_LT(exact, launches.size()) << "the exact bot repeats its swipes";
    for (const auto& l : launches) EXPECT_TRUE(l.contains("aimed")) << "each ball was meant for a hole";
}

TEST(LaneBotPlans, AHumanHandIsAskedForByATrailingHuman) {
    LaneBots::registerAll(false);
    const struct {
        const char* plan;
        bool made;
    } cases[] = {
        {"classic:human", true},     {"classic:retry:human", true}, {"classic:double:human", true},
        {"crazy:3:human", true},     {"crazy-run:2:human", true},   {"crazy:254:human", true},
        {"crazy:human:3", false},    {"crazy:human", false},        {"classic:humane", false},
        {"crazy-run:0:human", false}, {"classic:retry:", false},
    };
    for (const auto& c : cases) EXPECT_EQ(vt::BotRegistry::create(c.plan) != nullptr, c.made) << c.plan;
}

// The hand's spread is what its note says: a swipe's speed scatters by 12 % and its direction on the
// screen by 4 degrees (where a sideways pixel weighs a third of a rising one), for swipes and drags.
TEST(LaneHand, SwipesScatterAsAFingerDoes) {
    for (const bool expert : {false, true}) {
        SCOPED_TRACE(expert ? "drag" : "swipe");
        LaneHand hand(7);
        const LaneGesture meant{expert, expert ? -0.5f : -60.0f, expert ? 10.0f : 600.0f};
        const double side = expert ? 0.25 : 0.15, rise = expert ? 1.0 : 0.45;
        const double meantAngle = std::atan2(meant.vx / side, meant.vz / rise);
        const double meantSpeed = std::hypot(meant.vx / side, meant.vz / rise);
        constexpr int kSwipes = 4000;
        double speed = 0, speed2 = 0, angle = 0, angle2 = 0;
        std::set<int> frames;
        for (int i = 0; i < kSwipes; ++i) {
            const LaneGesture g = hand.swipe(meant);
            EXPECT_EQ(g.expert, expert);
            const double r = std::hypot(g.vx / side, g.vz / rise) / meantSpeed;
            const double a = (std::atan2(g.vx / side, g.vz / rise) - meantAngle) * 180.0 / 3.14159265358979;
            speed += r, speed2 += r * r, angle += a, angle2 += a * a;
            frames.insert(hand.strokeFrames());
            const float pause = hand.pauseSeconds();
            EXPECT_TRUE(pause >= LaneHand::kPauseMin && pause <= LaneHand::kPauseMax);
        }
        const double meanSpeed = speed / kSwipes, meanAngle = angle / kSwipes;
        EXPECT_NEAR(meanSpeed, 1.0, 0.01);
        EXPECT_NEAR(std::sqrt(speed2 / kSwipes - meanSpeed * meanSpeed), LaneHand::kSpeedSpread, 0.01);
        EXPECT_NEAR(meanAngle, 0.0, 0.3);
        EXPECT_NEAR(std::sqrt(angle2 / kSwipes - meanAngle * meanAngle), LaneHand::kAngleSpreadDegrees, 0.3);
        EXPECT_EQ(frames, (std::set<int>{5, 6, 7, 8}));
    }
    LaneHand a(3), b(3);
    EXPECT_EQ(a.swipe({false, 20, 500}).vz, b.swipe({false, 20, 500}).vz) << "one seed, one hand";
}

}  // namespace
}  // namespace lane_test
