/*
 * Checks that the hall's two mode buttons open the lane in the right mode, and that a press during
 * a load starts no other. Each test begins in a booted hall with a recording host, taps a button
 * at its screen point, then steps frames until the lane is active or 600 frames have gone by. The
 * results are read from the static GameController flags and from the engine's list of entered
 * scenes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/NativeHost.h"
#include "engine/host/RecordingHost.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILabel.h"
#include "game/foundation/GameUtility.h"
#include "game/lane/GameController.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/ProfileFixture.h"

namespace vt::testing {
namespace {

// Boots the real game into the hall and presses its buttons where they are drawn.
class HallMenuTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        NativeHost::install(engine, std::make_unique<RecordingHost>());
        registerGameScenes(engine, "");
        ASSERT_TRUE(engine.loadSceneNow(bootSceneName()));
        ASSERT_TRUE(driver.stepUntil([this] { return engine.activeSceneName() == "Scene_Hall"; }, 60 * 10));
        driver.step(5);
    }
    // Returns void because the ASSERT macros need it. A failed one leaves this helper, not the
    // test that called it.
    void press(std::string_view buttonName) {
        GameObject* button = GameObject::find(buttonName);
        ASSERT_NE(button, nullptr) << buttonName;
        ASSERT_TRUE(UI::isPressable(*button)) << buttonName;
        driver.tap(UI::screenPointOf(*button));
    }
    bool reaches(std::string_view scene) {
        return driver.stepUntil([&] { return engine.activeSceneName() == scene; }, 60 * 10);
    }

    Engine engine;
    HeadlessDriver driver{engine};
};

TEST_F(HallMenuTest, ClassicStartsTheClassicLane) {
    // Both flags start at the wrong value, so the checks below prove that the press set them.
    GameController::ClassicMode = false;
    GameController::CrazyMode = true;
    press("Hall_ClassicBtn");
    ASSERT_TRUE(reaches("Scene_Game"));
    EXPECT_TRUE(GameController::ClassicMode);
    EXPECT_FALSE(GameController::CrazyMode);
}

TEST_F(HallMenuTest, CrazyStartsTheCurrentCrazyLevelAndShowsItsNumber) {
    auto* levelLabel = GameUtility::FindDeepChild<UILabel>(GameObject::find("Hall"), "Hall_CrazyLevelLabel");
    ASSERT_NE(levelLabel, nullptr);
    EXPECT_EQ(levelLabel->text(), "Level 1");
    press("Hall_CrazyBtn");
    ASSERT_TRUE(reaches("Scene_Game"));
    EXPECT_TRUE(GameController::CrazyMode);
    EXPECT_FALSE(GameController::ClassicMode);
}

TEST_F(HallMenuTest, ASecondPressDoesNotStartASecondLoad) {
    press("Hall_ClassicBtn");
    // press also asserts that the button still takes a press, so the refusal has to come from
    // behind the button.
    press("Hall_CrazyBtn");  // while the first load is still showing its progress
    ASSERT_TRUE(reaches("Scene_Game"));
    EXPECT_TRUE(GameController::ClassicMode);
    EXPECT_EQ(engine.scenesEntered().back(), "Scene_Game");
    EXPECT_EQ(std::count(engine.scenesEntered().begin(), engine.scenesEntered().end(), "Scene_Game"), 1);
}

}  // namespace
}  // namespace vt::testing
