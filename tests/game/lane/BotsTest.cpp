// The lane's bots, run the way the game's command line runs them: a whole classic round, a crazy
// level, and the sweep that must reach every hole.
#include <nlohmann/json.hpp>
#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "engine/platform/Bot.h"
#include "app/bots/LaneBots.h"
#include "app/bots/LaneAim.h"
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

// The pause-settings plan changes the control scheme in the pause window and plays the rest of the
// round in the other one. Swipes and drags are measured apart: a drag's figures made as a swipe
// launch nothing, and the expert run once hung after switching to swipes.
TEST_F(LaneBotsTest, ThePauseSettingsBotFinishesTheRoundInTheSchemeItChose) {
    for (const bool expert : {false, true}) {
        SCOPED_TRACE(expert ? "expert to novice" : "novice to expert");
        vt::RunReport::clear();
        vt::Random::seed(5);
        ASSERT_TRUE(play("pause-settings", expert, 60 * 120));
        const auto& doc = vt::RunReport::document();
        EXPECT_EQ(doc["settings_chosen"]["expert"], !expert);
        ASSERT_EQ(doc["rounds"].size(), 1u);
        const auto& r = doc["rounds"][0];
        EXPECT_EQ(r["balls_launched"].get<int>(), 9 + r["extra_balls"].get<int>()) << "every ball launched";
        const auto& launches = doc["launches"];
        ASSERT_FALSE(launches.empty());
        EXPECT_EQ(launches[0]["scheme"], expert ? "expert" : "novice");
        EXPECT_EQ(launches[launches.size() - 1]["scheme"], expert ? "novice" : "expert");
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

// On a crazy level the bot plays for what the level's task panel still asks, in a run of levels as
// well as on one: the exact player passes the first levels every time.
TEST_F(LaneBotsTest, TheCrazyBotPlaysForTheLevelsTargets) {
    ASSERT_TRUE(play("crazy-run:2", false, 60 * 60 * 3));
    const auto& doc = vt::RunReport::document();
    EXPECT_EQ(doc["crazy_run"]["passed"], 2);
    ASSERT_EQ(doc["rounds"].size(), 2u);
    for (const auto& r : doc["rounds"]) {
        EXPECT_TRUE(r["passed"].get<bool>()) << "level " << r["level"];
        EXPECT_GE(r["ticket_holes"].get<int>(), 1) << "the first levels ask for a flashing ticket hole";
    }
}

// What the bot aims at follows what the level asks. With a ticket hole flashing on the 30 and the
// multiplier and an extra ball on the 100s, a classic player goes for a 100; on a level that needs a
// ticket hole, the 30.
TEST_F(LaneBotsTest, TheCrazyBotAimsAtTheFlashingHoleTheLevelStillNeeds) {
    for (const char* plan : {"classic", "crazy:0", "crazy-run:1"}) {
        SCOPED_TRACE(plan);
        const bool crazy = std::string(plan) != "classic";
        vt::RunReport::clear();
        LaneBots::registerAll(false);
        bot = vt::BotRegistry::create(plan);
        ASSERT_TRUE(bot);
        registerGameScenes(engine, "Scene_Game");
        ASSERT_TRUE(engine.loadSceneNow(bootSceneName()));
        const auto& launches = vt::RunReport::document()["launches"];
        for (int i = 0; i < 60 * 30 && !(!launches.empty() && launches[0].contains("aimed")); ++i) {
            // The flashing holes stay as set until the first ball ends.
            if (engine.activeSceneName() == "Scene_Game" && GameController::instance && !round().TwinkleIndexList.empty()) {
                flash({5, 1, 2}, {TwinkleType::ticket, TwinkleType::bonus, TwinkleType::ball});
            }
            bot->beforeFrame();
            driver.step();
        }
        ASSERT_FALSE(launches.empty());
        ASSERT_TRUE(launches[0].contains("aimed"));
        if (crazy) {
            EXPECT_EQ(launches[0]["aimed"], 5);
        } else {
            EXPECT_TRUE(launches[0]["aimed"] == 1 || launches[0]["aimed"] == 2) << launches[0]["aimed"];
        }
    }
}

// Every hole can be reached. A launch's end depends on the moment it is made as well as on the
// gesture, so a hole the sweep reaches one time in three (a corner pocket by drags) may take another
// sweep on another seed.
TEST_F(LaneBotsTest, TheSweepReachesEveryHole) {
    for (const bool expert : {false, true}) {
        SCOPED_TRACE(expert ? "expert" : "novice");
        std::set<int> holes;
        for (const std::uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(seed);
            vt::RunReport::clear();
            vt::Random::seed(seed);
            ASSERT_TRUE(play("lane-sweep", expert, 60 * 60 * 10));
            std::set<int> reached;
            for (const auto& l : vt::RunReport::document()["launches"]) {
                if (l["hole"].is_number_integer()) reached.insert(l["hole"].get<int>());
            }
            const auto& sweep = vt::RunReport::document()["lane_sweep"];
            EXPECT_EQ(sweep["holes_reached"].size(), reached.size()) << "the sweep reports the holes its launches reached";
            // No gesture is lost: each launched a ball or is reported as one that launched nothing.
            EXPECT_EQ(vt::RunReport::document()["launches"].size() + sweep["launched_nothing"].get<std::size_t>(),
                      sweep["gestures"].get<std::size_t>());
            if (!expert) {
                EXPECT_EQ(sweep["launched_nothing"], 0) << "a swipe made while input is accepted always launches";
            }
            holes.insert(reached.begin(), reached.end());
            if (holes.size() == 8u) break;
        }
        EXPECT_EQ(holes, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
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
        {"crazy-run:0:human", false}, {"classic:retry:", false},   {"lane-sweep:human", true},
        {"lane-sweep:x", false},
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

// A player's knowledge of the lane: the launch chosen is the one whose ends are worth most, for
// each hand and scheme, and what the player sees happen changes the choice.
TEST(LaneAim, ChoosesTheLaunchWhoseEndsAreWorthMostAndLearnsFromWhatHappens) {
    for (const bool human : {false, true}) {
        for (const bool expert : {false, true}) {
            SCOPED_TRACE(std::string(human ? "human " : "exact ") + (expert ? "drags" : "swipes"));
            LaneAim aim(expert, false, human);
            for (int hole = 1; hole <= 7; ++hole) {
                // Only one hole worth anything: the launch made is the one most likely to end there.
                LaneAim::PerHole worth{};
                worth[static_cast<std::size_t>(hole)] = 100.0f;
                const LaneAim::Choice c = aim.best(worth);
                EXPECT_EQ(c.hole, hole);
                EXPECT_EQ(c.gesture.expert, expert);
                EXPECT_NEAR(c.worth, 100.0f * aim.chance(hole), 100.0f * 0.05f) << "its worth is its chance of that hole";
                EXPECT_GT(aim.chance(hole), 0.05f) << "every scoring hole has a launch that ends there now and then";
            }
            // A combo to keep: every scoring hole alike, the low holes and a miss bad.
            LaneAim::PerHole keep{};
            for (int h = 1; h <= 5; ++h) keep[static_cast<std::size_t>(h)] = 1.0f;
            const LaneAim::Choice keeper = aim.best(keep);
            EXPECT_GT(keeper.worth, aim.chance(keeper.hole)) << "a combo keeper also counts its ends in other scoring holes";
            // Whatever that launch was, seeing it end in the 10 again and again makes another one better.
            for (int i = 0; i < 400; ++i) aim.learn(keeper.gesture, 7);
            const LaneAim::Choice next = aim.best(keep);
            EXPECT_FALSE(next.gesture.vx == keeper.gesture.vx && next.gesture.vz == keeper.gesture.vz);
            EXPECT_LE(next.worth, keeper.worth);
            // A launch the lane refuses is not made again soon either.
            LaneAim::PerHole only{};
            only[5] = 1.0f;
            const LaneGesture refused = aim.best(only).gesture;
            for (int i = 0; i < 10; ++i) aim.launchedNothing(refused);
            const LaneGesture instead = aim.best(only).gesture;
            EXPECT_FALSE(instead.vx == refused.vx && instead.vz == refused.vz);
        }
    }
}

}  // namespace
}  // namespace lane_test
