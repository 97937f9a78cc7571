// The bridge bots as the command line runs them: a long game judged by eye, and the sloppy game
// with one paid revive.
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bots/BridgeBots.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Bot.h"
#include "engine/ui/UIButton.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/SceneFadeIn.h"
#include "tests/game/bridge/BridgeFixture.h"

namespace bridge_test {
namespace {

class BridgeBotsTest : public BridgeFixture {
protected:
    bool play(const std::string& plan, int tickets, int maxFrames, const std::function<void()>& eachFrame = {}) {
        BridgeBots::registerAll();
        bot = vt::BotRegistry::create(plan);
        if (!bot) return false;
        registerGameScenes(engine, "Scene_RollerMode");
        if (!engine.loadSceneNow(bootSceneName())) return false;
        bool set = false;
        for (int i = 0; i < maxFrames && !bot->finished(); ++i) {
            // Once the boot has read the profile, the player holds this many tickets.
            if (!set && engine.activeSceneName() == "Scene_RollerMode") {
                GameDate::saveToTalTickets(tickets);
                set = true;
            }
            bot->beforeFrame();
            driver.step();
            if (eachFrame) eachFrame();
        }
        return bot->finished();
    }
    const nlohmann::json& round() { return vt::RunReport::document()["rounds"].back(); }
    std::unique_ptr<vt::Bot> bot;
};

TEST_F(BridgeBotsTest, TheBridgeBotPlaysALongGameAndLeaves) {
    ASSERT_TRUE(play("bridge", 1000, 60 * 300));
    EXPECT_EQ(engine.activeSceneName(), "Scene_Hall");
    // It stops once the hall has faded in, so the run's last picture is of the hall.
    ASSERT_NE(SceneFadeIn::instance, nullptr);
    EXPECT_LE(SceneFadeIn::instance->alpha, 0.0f);
    ASSERT_EQ(vt::RunReport::document()["rounds"].size(), 1u);
    const auto& r = round();
    EXPECT_EQ(r["mode"], "bridge");
    EXPECT_GE(r["boxes"].get<int>(), 30);
    const auto& g = r["grades"];
    EXPECT_EQ(g["good"].get<int>() + g["great"].get<int>() + g["excellent"].get<int>(), r["boxes"].get<int>());
    EXPECT_EQ(GameDate::readBestScoreRollerMode(), r["score"].get<int>());
    EXPECT_EQ(GameDate::readToTalTickets(), 1000 + r["tickets"].get<int>() - 200 * r["revives"].get<int>());
}

TEST_F(BridgeBotsTest, TheSloppyBotPaysForOneReviveThenGivesUp) {
    ASSERT_TRUE(play("bridge:sloppy", 1000, 60 * 300));
    const auto& r = round();
    EXPECT_EQ(r["revives"], 1);
    EXPECT_EQ(GameDate::readToTalTickets(), 1000 - 200 + r["tickets"].get<int>());
    EXPECT_EQ(GameDate::readadsCountRoller(), 1);
    EXPECT_EQ(engine.activeSceneName(), "Scene_Hall");
    EXPECT_FALSE(vt::BotRegistry::create("bridge:wild"));
}

TEST_F(BridgeBotsTest, TheHumanHandPlaysOneGameAndLeavesWithoutARevive) {
    vt::Random::seed(1);
    ASSERT_TRUE(play("bridge:human", 1000, 60 * 600));
    EXPECT_EQ(engine.activeSceneName(), "Scene_Hall");
    ASSERT_EQ(vt::RunReport::document()["rounds"].size(), 1u);
    const auto& r = round();
    EXPECT_EQ(r["revives"], 0);
    EXPECT_GE(r["boxes"].get<int>(), 1);
    EXPECT_EQ(GameDate::readToTalTickets(), 1000 + r["tickets"].get<int>());
    // Every release is measured: each box passed, then the one the bridge missed.
    const auto& steps = vt::RunReport::document()["bridge_steps"];
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(r["boxes"].get<int>() + 1));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i]["box"], static_cast<int>(i) + 1);
        EXPECT_GT(steps[i]["window"].get<float>(), 0.05f);
        EXPECT_GT(steps[i]["timing"].get<float>(), 0.0f);
    }
    EXPECT_TRUE(vt::BotRegistry::create("bridge:human"));
}

TEST_F(BridgeBotsTest, TheBotReadsEachWindowBeforeAnsweringIt) {
    // A player looks at the revive dialog and the game-over window before pressing anything (and a
    // screenshot run has the time to take them whole).
    struct Watch {
        const char* window;
        const char* button;
        int shownAt = -1;
        std::vector<int> waited;  // frames from the window showing to its button's click
        bool hooked = false;
    };
    std::vector<Watch> watches{{"GameWindow_Dialoge", "CostBtn"}, {"GameWindow_Dialoge", "BackBtn"},
                               {"GameWindow_GameOver", "ExitBtn"}};
    int frame = 0;
    const auto eachFrame = [&] {
        ++frame;
        for (Watch& w : watches) {
            vt::GameObject* window = vt::GameObject::find(w.window);
            const bool shown = window && window->activeInHierarchy();
            if (!shown) {
                w.shownAt = -1;
                continue;
            }
            if (w.shownAt < 0) w.shownAt = frame;
            if (!w.hooked) {
                vt::GameObject* b = GameUtility::FindDeepChild(window, w.button);
                vt::UIButton* button = b ? b->getComponent<vt::UIButton>() : nullptr;
                ASSERT_NE(button, nullptr) << w.button;
                button->addOnClick([&w, &frame] {
                    if (w.shownAt >= 0) w.waited.push_back(frame - w.shownAt);
                });
                w.hooked = true;
            }
        }
    };
    ASSERT_TRUE(play("bridge:sloppy", 1000, 60 * 300, eachFrame));
    for (const Watch& w : watches) {
        ASSERT_EQ(w.waited.size(), 1u) << w.window << " " << w.button;
        EXPECT_GE(w.waited.front(), 60 * 2 - 2) << w.window << " " << w.button;
    }
}

}  // namespace
}  // namespace bridge_test
