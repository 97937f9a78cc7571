// The hall's tour bot as the command line runs it, on the simulated phone: where it leaves the player.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/bots/EconomyBot.h"
#include "app/bots/HallBots.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Bot.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/SceneFadeIn.h"
#include "game/foundation/GameWindowState.h"
#include "game/hall/MainSceneUIController.h"
#include "game/native/NativeHostSetup.h"
#include "tests/game/GameSceneFixture.h"

namespace vt::testing {
namespace {

class HallTourTest : public GameSceneFixture {
protected:
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vantrel-hall-tour-" + std::to_string(::getpid()));
};

// The tour ends once the last window it closed has faded away and the hall is whole, so the run's last
// picture is of the hall and not of a fade.
TEST_F(HallTourTest, TheTourEndsOnTheHallOnceItHasFadedIn) {
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(NativeHostSetup::install(engine, "sim", dir, false));
    HallBots::registerAll();
    EconomyBot::registerAll();
    std::unique_ptr<Bot> bot = BotRegistry::create("tour");
    ASSERT_NE(bot, nullptr);
    registerGameScenes(engine, "Scene_Hall");
    ASSERT_TRUE(engine.loadSceneNow(bootSceneName()));
    for (int frame = 0; frame < 60 * 300 && !bot->finished(); ++frame) {
        bot->beforeFrame();
        driver.step();
    }
    ASSERT_TRUE(bot->finished()) << bot->status();
    EXPECT_EQ(engine.activeSceneName(), "Scene_Hall");
    ASSERT_NE(SceneFadeIn::instance, nullptr);
    EXPECT_LE(SceneFadeIn::instance->alpha, 0.0f);
    ASSERT_NE(MainSceneUIController::instance, nullptr);
    EXPECT_EQ(MainSceneUIController::currentScene, GameWindowState::Hall);
    const GameObject* main = GameUtility::FindDeepChild(&MainSceneUIController::instance->gameObject(), "GameWindow_Hall");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->activeInHierarchy());
}

}  // namespace
}  // namespace vt::testing
