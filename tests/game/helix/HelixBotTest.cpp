// The helix bot, run the way the game's command line runs it, passes levels from the first to the
// last on more than one seed.
#include <nlohmann/json.hpp>
#include <tuple>

#include "app/bots/HelixBots.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Bot.h"
#include "engine/ui/UIButton.h"
#include "game/foundation/GameUtility.h"
#include "tests/game/helix/HelixFixture.h"

namespace helix_test {
namespace {

// (level, seed)
class HelixBotTest : public HelixFixture, public ::testing::WithParamInterface<std::tuple<int, std::uint32_t>> {};

// Seeds the generator before the bot and the scene exist, so that everything drawn afterwards
// follows from the seed.
TEST_P(HelixBotTest, PassesTheLevel) {
    const auto [level, seed] = GetParam();
    vt::Random::seed(seed);
    HelixBots::registerAll();
    auto bot = vt::BotRegistry::create("helix:" + std::to_string(level));
    ASSERT_TRUE(bot);
    registerGameScenes(engine, "Scene_Helix");
    ASSERT_TRUE(engine.loadSceneNow(bootSceneName()));
    // Stops after 7200 frames, so a bot that gets stuck fails below with its status instead of
    // running forever.
    for (int i = 0; i < 60 * 120 && !bot->finished(); ++i) {
        // The bot acts first, so its input is there for the frame that is stepped next.
        bot->beforeFrame();
        driver.step();
    }
    ASSERT_TRUE(bot->finished()) << bot->status();
    // Only the first round is judged: it must be the level asked for and passed at the first try.
    const auto& rounds = vt::RunReport::document()["rounds"];
    ASSERT_GE(rounds.size(), 1u);
    EXPECT_EQ(rounds[0]["level"], level);
    EXPECT_EQ(rounds[0]["passed"], true);
    EXPECT_GE(rounds[0]["floors_broken"].get<int>(), 15);
}

// Six levels with two seeds each give twelve runs.
INSTANTIATE_TEST_SUITE_P(Levels, HelixBotTest,
                         ::testing::Combine(::testing::Values(1, 10, 25, 50, 75, 100), ::testing::Values(1u, 2u)));

class HelixBotReadingTest : public HelixFixture {};

TEST_F(HelixBotReadingTest, ReadsTheRoundEndWindowsBeforeAnsweringThem) {
    // A player reads the rate dialog and the pass-level window before pressing (and a screenshot
    // run has the time to take them whole): frames from each showing to the click of its button.
    HelixBots::registerAll();
    auto bot = vt::BotRegistry::create("helix:1");
    ASSERT_TRUE(bot);
    registerGameScenes(engine, "Scene_Helix");
    ASSERT_TRUE(engine.loadSceneNow(bootSceneName()));
    // shownAt is the frame at which the window appeared, or -1 while it is hidden. waited stays -1
    // until the button is clicked, so a window that is never answered fails the final check.
    // hooked keeps the listener from being added twice.
    struct Watch {
        const char* window;
        const char* button;
        int shownAt = -1;
        int waited = -1;
        bool hooked = false;
    };
    Watch watches[] = {{"GameWindow_RateDialoge", "CancelBtn"}, {"GameWindow_PassLevel", "NextLevelBtn"}};
    int frame = 0;
    for (int i = 0; i < 60 * 120 && !bot->finished(); ++i) {
        bot->beforeFrame();
        driver.step();
        ++frame;
        for (Watch& w : watches) {
            vt::GameObject* window = vt::GameObject::find(w.window);
            if (!window || !window->activeInHierarchy()) {
                // A window that closes and opens again is timed from its new showing.
                w.shownAt = -1;
                continue;
            }
            if (w.shownAt < 0) w.shownAt = frame;
            vt::GameObject* b = w.hooked ? nullptr : GameUtility::FindDeepChild(window, w.button);
            if (vt::UIButton* button = b ? b->getComponent<vt::UIButton>() : nullptr) {
                // The listener refers to w and frame themselves, so both must outlive the loop
                // that steps the frames.
                button->addOnClick([&w, &frame] {
                    // Clicks arrive inside step(), before frame is raised. A window seen at frame
                    // 300 and clicked in step 421 gives 420 - 300 = 120.
                    if (w.waited < 0 && w.shownAt >= 0) w.waited = frame - w.shownAt;
                });
                w.hooked = true;
            }
        }
    }
    ASSERT_TRUE(bot->finished()) << bot->status();
    // Two seconds at 60 frames, less two frames of slack for the counting.
    for (const Watch& w : watches) EXPECT_GE(w.waited, 60 * 2 - 2) << w.window;
}

// Both ends of the range are accepted and their outer neighbours refused; text that is not a
// number gives no bot either.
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
