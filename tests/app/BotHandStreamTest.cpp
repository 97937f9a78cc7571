// A person's hand draws its scatter from a stream of its own: making a bot with a hand moves the
// game's random sequence on by exactly one draw (the hand's seed), and an exact bot by none, so a
// seed plays the same game for the exact bots whatever hands exist, and a hand's many draws never
// shift the game's own (the colours, swing directions and boxes it draws).
#include <gtest/gtest.h>

#include <string>

#include "app/bots/BridgeBots.h"
#include "app/bots/HelixBots.h"
#include "app/bots/LaneBots.h"
#include "engine/core/Random.h"
#include "engine/platform/Bot.h"

namespace {

TEST(BotHandStream, OnlyAHandTakesOneDrawOfTheGamesSequence) {
    LaneBots::registerAll(false);
    HelixBots::registerAll();
    BridgeBots::registerAll();
    const struct {
        const char* plan;
        int draws;
    } cases[] = {
        {"classic", 0},         {"classic:human", 1},  {"crazy-run:3:human", 1}, {"helix:7", 0},
        {"helix:7:human", 1},   {"helix-run:4", 0},    {"helix-run:4:human", 1}, {"bridge", 0},
        {"bridge:sloppy", 0},   {"bridge:human", 1},
    };
    for (const auto& c : cases) {
        vt::Random::seed(41);
        for (int i = 0; i < c.draws; ++i) vt::Random::next();
        const std::uint32_t expected = vt::Random::next();
        vt::Random::seed(41);
        ASSERT_TRUE(vt::BotRegistry::create(c.plan)) << c.plan;
        EXPECT_EQ(vt::Random::next(), expected) << c.plan;
    }
}

TEST(BotHandStream, HelixAndBridgePlansReadTheirArguments) {
    HelixBots::registerAll();
    BridgeBots::registerAll();
    for (const char* plan : {"helix:1:human", "helix:100:human", "helix-run:1", "helix-run:100:human", "bridge:human"}) {
        EXPECT_TRUE(vt::BotRegistry::create(plan)) << plan;
    }
    for (const char* plan : {"helix:0:human", "helix:1:humane", "helix:human", "helix-run:0", "helix-run:101:human",
                             "helix-run:human", "helix-run:2:human:human", "bridge:human:human", "bridge:humans"}) {
        EXPECT_FALSE(vt::BotRegistry::create(plan)) << plan;
    }
}

}  // namespace
