// The lane's bots, run the way the game's command line runs them: a whole classic round, a crazy
// level, and the sweep that must reach every hole.
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Random.h"
#include "engine/platform/Bot.h"
#include "app/bots/LaneBots.h"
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

}  // namespace
}  // namespace lane_test
