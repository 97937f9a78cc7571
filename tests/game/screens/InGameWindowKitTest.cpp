/*
 * Builds a small screen from InGameWindowKit's parts, a window with one button, the mask, the
 * advert notice and the loading window, and checks that they work together under the real UI hit
 * test. Apart from the window with its button, the parts start hidden, so tests reach them by
 * searching below the screen root and not by a plain find.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRoot.h"
#include "game/foundation/GameUtility.h"
#include "game/scenes/InGameWindowKit.h"
#include "tests/game/ProfileFixture.h"

namespace vt::testing {
namespace {

class KitFixture : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        engine.registerScene("s", [](SceneBuild& b) {
            b.step([] {
                GameObject* root = &UIRoot::create("UI Root")->gameObject();
                GameObject* w = InGameWindowKit::window(root, "GameWindow_Test", {400.0f, 300.0f});
                InGameWindowKit::button(w, "OkBtn", "OK", {0.0f, -60.0f}, {200.0f, 80.0f}, InGameWindowKit::kGreen);
                InGameWindowKit::mask(root);
                InGameWindowKit::adNotice(root);
                InGameWindowKit::loadingWindow(root);
            });
        });
        ASSERT_TRUE(engine.loadSceneNow("s"));
        driver.step(30);
    }
    // Shown or hidden, below the screen root.
    static GameObject* named(const char* name) { return GameUtility::FindDeepChild(GameObject::find("UI Root"), name); }
    Engine engine;
    HeadlessDriver driver{engine};
};

TEST_F(KitFixture, TheMaskCoversEveryButtonWhileItIsUp) {
    GameObject* ok = GameObject::find("OkBtn");
    GameObject* mask = named("GameWindow_Mask");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(mask, nullptr);
    // Checked while the mask is hidden, so the change further down can only come from showing it.
    EXPECT_TRUE(UI::isPressable(*ok));
    mask->setActive(true);
    // The mask is switched on between frames, and one step is run before the hit test is asked
    // again.
    driver.step();
    EXPECT_FALSE(UI::isPressable(*ok));
    // The mask itself is what a press at the button's place would hit, so the press is caught
    // there and does not fall through to something below.
    EXPECT_EQ(UI::objectUnder(UI::screenPointOf(*ok)), mask);
}

TEST_F(KitFixture, ButtonsCarryAHiddenPressEffectAndTheLoadingWindowItsBar) {
    GameObject* ok = GameObject::find("OkBtn");
    ASSERT_NE(ok, nullptr);
    GameObject* effect = GameUtility::FindDeepChild(ok, "effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_NE(ok->getComponent<UIButton>(), nullptr);
    GameObject* loading = named("GameWindow_Loading");
    ASSERT_NE(loading, nullptr);
    // Found although the loading window is hidden, since the search covers inactive children too.
    EXPECT_NE(GameUtility::FindDeepChild(loading, "jindu"), nullptr);
    EXPECT_FALSE(loading->activeSelf());
    ASSERT_NE(named("GameWindow_Ad"), nullptr);
    EXPECT_FALSE(named("GameWindow_Ad")->activeSelf());
}

}  // namespace
}  // namespace vt::testing
