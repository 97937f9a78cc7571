// The bridge laid with Space or a pad's A: held it grows as under a finger, let go it is laid; while
// a window shows the keys press its buttons instead.
#include "engine/input/Input.h"
#include "tests/game/KeysHelpLayout.h"
#include "tests/game/FocusKeys.h"
#include "tests/game/bridge/BridgeFixture.h"

namespace bridge_test {
namespace {

using BridgeKeysTest = BridgeFixture;

TEST_F(BridgeKeysTest, SpaceOrPadAHeldGrowsTheBridgeAndLettingGoLaysIt) {
    startPlayed();
    struct Case {
        const char* how;
        bool pad;
    };
    for (const Case c : {Case{"Space", false}, Case{"pad A", true}}) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(settleStep());
        ASSERT_FALSE(rules().HasFallen());
        BoxItem* box = rules().CurrentBox();
        ASSERT_NE(box, nullptr);
        const float start = box->GetBridgeLength();
        auto press = [&](bool down) {
            if (c.pad) {
                vt::Input::feed(vt::InputEvent::pad(down ? vt::InputEvent::Type::PadButtonDown : vt::InputEvent::Type::PadButtonUp,
                                                    vt::PadButton::A));
            } else {
                driver.key(vt::Key::Space, down);
            }
        };
        press(true);
        driver.step(20);
        const float grown = box->GetBridgeLength();
        EXPECT_GT(grown, start) << "held, it grows";
        EXPECT_TRUE(rules()._whetherCanChangeBridgeLength);
        // Laid exactly onto the next box's centre, then let go.
        const Gap g = gapToNext();
        box->ChangeBridgeLength((g.gap + g.approach * 0.5f - box->GetBridgeLength()) / BoxItem::kLaidDownStretch);
        press(false);
        driver.step();
        EXPECT_FALSE(rules()._whetherCanChangeBridgeLength) << "let go, it is laid";
        ASSERT_TRUE(settleStep());
        EXPECT_FALSE(rules().HasFallen()) << "a bridge laid by keys passes as a finger's";
    }
}

TEST_F(BridgeKeysTest, SpaceOnAnOpenWindowGrowsNoBridge) {
    startPlayed();
    ASSERT_TRUE(settleStep());
    ASSERT_TRUE(pressButton("UIRoot_RollerMode", "PauseBtn") || pressButton("GameWindow_InGame", "PauseBtn"));
    ASSERT_TRUE(driver.stepUntil([&] { return shown("GameWindow_Pause"); }, 120));
    driver.step(40);
    BoxItem* box = rules().CurrentBox();
    const float start = box->GetBridgeLength();
    driver.key(vt::Key::Space, true);
    driver.step(20);
    EXPECT_EQ(box->GetBridgeLength(), start);
    driver.key(vt::Key::Space, false);
    driver.step(2);
}

// The pause window tells a player who opened it with keys or a pad their keys, inside its card and
// clear of its buttons; opened with a finger it keeps them hidden.
TEST_F(BridgeKeysTest, ThePauseWindowShowsTheKeysToAPlayerOnKeys) {
    startPlayed();
    ASSERT_TRUE(settleStep());
    for (const bool keys : {true, false, true}) {
        SCOPED_TRACE(keys ? "opened with Escape" : "opened with a finger");
        if (keys) {
            driver.key(vt::Key::Escape, true);
            driver.step();
            driver.key(vt::Key::Escape, false);
        } else {
            ASSERT_TRUE(pressButton("UIRoot_RollerMode", "PauseBtn") || pressButton("GameWindow_InGame", "PauseBtn"));
        }
        ASSERT_TRUE(driver.stepUntil([&] { return shown("GameWindow_Pause"); }, 120));
        driver.step(30);
        EXPECT_EQ(shown("KeysHelp"), keys);
        if (keys) vt::testing::expectKeysHelpFits(*vt::GameObject::find("GameWindow_Pause"));
        ASSERT_TRUE(pressButton("GameWindow_Pause", "ResumeBtn"));
        ASSERT_TRUE(driver.stepUntil([&] { return !shown("GameWindow_Pause"); }, 120));
        driver.step(20);
    }
}

// Keys alone set the pause window's sliders: the arrows reach each, Left and Right step it, stored.
TEST_F(BridgeKeysTest, ThePauseSlidersAreSetWithTheArrowKeys) {
    startPlayed();
    ASSERT_TRUE(settleStep());
    vt::testing::tapKey(driver, vt::Key::Escape);
    ASSERT_TRUE(driver.stepUntil([&] { return shown("GameWindow_Pause"); }, 120));
    driver.step(30);
    vt::testing::expectArrowsStepSliders(driver, *vt::GameObject::find("GameWindow_Pause"),
                                         {{"SoundScorllBar", "Vantrel_soundValue"}, {"MusicScorllBar", "Vantrel_musicValue"}});
    vt::testing::expectFocusStaysIn(driver, *vt::GameObject::find("GameWindow_Pause"));
}

}  // namespace
}  // namespace bridge_test
