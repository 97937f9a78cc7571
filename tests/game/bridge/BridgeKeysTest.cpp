// The bridge laid with Space or a pad's A: held it grows as under a finger, let go it is laid; while
// a window shows the keys press its buttons instead.
#include "engine/input/Input.h"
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

}  // namespace
}  // namespace bridge_test
