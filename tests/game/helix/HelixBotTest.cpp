// The helix bot, run the way the game's command line runs it, passes levels from the first to the
// last on more than one seed.
#include <nlohmann/json.hpp>
#include <tuple>

#include "app/bots/HelixBots.h"
#include "engine/core/Random.h"
#include "engine/platform/Bot.h"
#include "tests/game/helix/HelixFixture.h"

namespace helix_test {
namespace {

// (level, seed)
class HelixBotTest : public HelixFixture, public ::testing::WithParamInterface<std::tuple<int, std::uint32_t>> {};

TEST_P(HelixBotTest, PassesTheLevel) {
    const auto [level, seed] = GetParam();
    vt::Random::seed(seed);
    HelixBots::registerAll();
    auto bot = vt::BotRegistry::create("helix:" + std::to_string(level));
    ASSERT_TRUE(bot);
    registerGameScenes(engine, "Scene_Helix");
    ASSERT_TRUE(engine.loadSceneNow(bootSceneName()));
    for (int i = 0; i < 60 * 120 && !bot->finished(); ++i) {
        bot->beforeFrame();
        driver.step();
    }
    ASSERT_TRUE(bot->finished()) << bot->status();
    const auto& rounds = vt::RunReport::document()["rounds"];
    ASSERT_GE(rounds.size(), 1u);
    EXPECT_EQ(rounds[0]["level"], level);
    EXPECT_EQ(rounds[0]["passed"], true);
    EXPECT_GE(rounds[0]["floors_broken"].get<int>(), 15);
}

INSTANTIATE_TEST_SUITE_P(Levels, HelixBotTest,
                         ::testing::Combine(::testing::Values(1, 10, 25, 50, 75, 100), ::testing::Values(1u, 2u)));

TEST(HelixBotPlan, NeedsALevelFromOneToAHundred) {
    HelixBots::registerAll();
    EXPECT_TRUE(vt::BotRegistry::create("helix:1"));
    EXPECT_TRUE(vt::BotRegistry::create("helix:100"));
    EXPECT_FALSE(vt::BotRegistry::create("helix:0"));
    EXPECT_FALSE(vt::BotRegistry::create("helix:101"));
    EXPECT_FALSE(vt::BotRegistry::create("helix:x"));
}

}  // namespace
}  // namespace helix_test
