/*
 * Checks the full-screen fade overlay by stepping a headless engine frame by frame and watching
 * when the overlay switches itself off. A reset sets the opacity to 1 and picks the amount taken
 * off per frame; at zero the object goes inactive. The fixture loads a minimal scene, creates the
 * overlay from the boot scene's prefab and then finds it through its static instance.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/render/ScreenOverlay.h"
#include "game/foundation/SceneFadeIn.h"
#include "game/scenes/BootScene.h"
#include "tests/game/ProfileFixture.h"

namespace vt::testing {
namespace {

class FadeFixture : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        engine.registerScene("s", [](SceneBuild& b) { b.step([] { GameObject::create("Main Camera"); }); });
        ASSERT_TRUE(engine.loadSceneNow("s"));
        // The instance is set by creating the prefab, so it can be read only after this line.
        instantiate(BootScene::fadeOverlay());
        fade = SceneFadeIn::instance;
        ASSERT_NE(fade, nullptr);
    }
    bool shown() const { return fade->gameObject().activeSelf(); }
    // Frames until the overlay switches itself off.
    int framesUntilGone(int limit = 1000) {
        for (int frame = 1; frame <= limit; ++frame) {
            driver.step();
            if (!shown()) return frame;
        }
        // Frames are counted from 1, so -1 cannot be mistaken for a real count.
        return -1;
    }

    Engine engine{EngineConfig{720, 1280}};
    // Declared after the engine because it is built from it; members are initialised in this
    // order.
    HeadlessDriver driver{engine};
    SceneFadeIn* fade = nullptr;
};

TEST_F(FadeFixture, TheStepIsPerFrame) {
    // The count is 1 divided by the step, rounded up: 1 / 0.3 is 3.33, so the fourth frame ends
    // it, and 1 / 0.03 gives 34.
    const std::pair<float, int> cases[] = {{0.03f, 34}, {0.3f, 4}, {0.5f, 2}, {1.0f, 1}};
    for (const auto& [step, frames] : cases) {
        fade->reset(step);
        EXPECT_EQ(framesUntilGone(), frames) << step;
    }
}

// The boot shows its title from the first frame: its overlay starts clear and is gone at once, and
// the next fade (the hall's) runs at the ordinary step.
TEST_F(FadeFixture, TheBootStartsClearAndLaterFadesRunAtTheOrdinaryStep) {
    EXPECT_LE(fade->alpha, 0.0f);
    EXPECT_EQ(framesUntilGone(), 1);
    fade->reset(fade->decreaseValue);
    EXPECT_EQ(framesUntilGone(), 34);
}

TEST_F(FadeFixture, TheOverlayCoversTheScreenTintedByItsOpacity) {
    fade->reset(0.1f);
    EXPECT_FLOAT_EQ(fade->rect.width, 720.0f);
    EXPECT_FLOAT_EQ(fade->rect.height, 1280.0f);
    driver.step(3);
    const auto* overlay = fade->gameObject().getComponent<ScreenOverlay>();
    ASSERT_NE(overlay, nullptr);
    // Three frames at 0.1 leave 0.7; the tolerance absorbs float rounding from repeated
    // subtraction. The tint's colour falls along with its alpha.
    EXPECT_NEAR(fade->alpha, 0.7f, 1e-5f);
    EXPECT_NEAR(overlay->tint.r, 0.7f, 1e-5f);
    EXPECT_NEAR(overlay->tint.a, 0.7f, 1e-5f);
    EXPECT_EQ(overlay->texture, fade->fadeIn);
    EXPECT_EQ(fade->fadeIn->name(), "100");
    EXPECT_TRUE(overlay->isActiveAndEnabled());
    // Thirteen frames in all, past the ten or so that the fade needs.
    driver.step(10);
    EXPECT_FALSE(overlay->isActiveAndEnabled());
}

TEST_F(FadeFixture, AResetDuringAFadeStartsItOverAtFullOpacity) {
    fade->reset(0.03f);
    // About 0.4 is left after 20 frames, so without a true restart the overlay would be gone well
    // before another 34.
    driver.step(20);
    fade->reset(0.03f);
    EXPECT_FLOAT_EQ(fade->alpha, 1.0f);
    EXPECT_EQ(framesUntilGone(), 34);
    // And a spent overlay comes back on.
    fade->reset(0.3f);
    EXPECT_TRUE(shown());
    EXPECT_EQ(framesUntilGone(), 4);
}

TEST_F(FadeFixture, TheOverlaySurvivesSceneChanges) {
    ASSERT_TRUE(engine.loadSceneNow("s"));
    EXPECT_EQ(SceneFadeIn::instance, fade);
    // It lives in the persistent scene, which a scene load does not clear.
    EXPECT_EQ(fade->gameObject().scene(), &engine.persistentScene());
}

}  // namespace
}  // namespace vt::testing
