/*
 * Drives buttons and a slider with a scripted finger and checks what they report and show. A
 * finger event is sent first and a frame run after it, and only then are the states read; tap and
 * drag stand for whole gestures. The buttons answer through click callbacks and their sprite, the
 * slider through its value, thumb, fill and a list of reported changes.
 */
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/UISlider.h"
#include "tests/engine/ui/UITestFixture.h"

namespace vt {
namespace {

class Controls : public UITestFixture {};

TEST_F(Controls, AClickFiresOnReleaseOverTheSameButton) {
    std::vector<int> order;
    UIButton* retry = makeButton("RetryBtn", {0, 0}, {100, 60}, 0, nullptr);
    retry->addOnClick([&] { order.push_back(1); });
    retry->addOnClick([&] { order.push_back(2); });
    int exits = 0;
    makeButton("ExitBtn", {0, -200}, {100, 60}, 0, &exits);

    finger(T::TouchDown, {0, 0});
    frame();
    EXPECT_TRUE(retry->isPressed());
    EXPECT_TRUE(order.empty());  // nothing on the press itself
    // The finger has moved a little but is still within the 100 by 60 button, so it counts as a
    // click. Both callbacks run, in the order they were added.
    finger(T::TouchUp, {10, 5});
    frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(retry->isPressed());

    // Pressed on one, released on another: neither clicks.
    order.clear();
    // The press belongs to the first button and the release happens over the second, which was
    // never pressed, so neither has a complete click.
    drag({0, 0}, {0, -200}, 4);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(exits, 0);
    // Pressed off the button, released on it: no click either.
    drag({0, 150}, {0, 0}, 2);
    EXPECT_TRUE(order.empty());
}

TEST_F(Controls, APressedButtonShowsItsPressedSpriteWhileHeld) {
    UIButton* b = makeButton("Pause_GravityBtn", {0, 0}, {80, 80}, 0, nullptr);
    b->setNormalSprite("UI_RoundedRect");
    b->setPressedSprite("UI_Circle");
    auto* sprite = b->gameObject().getComponent<UISprite>();
    EXPECT_EQ(sprite->spriteName(), "UI_RoundedRect");
    finger(T::TouchDown, {0, 0});
    frame();
    EXPECT_EQ(sprite->spriteName(), "UI_Circle");
    // The held button is also darkened, on top of the change of sprite, and the release has to
    // undo both.
    EXPECT_LT(sprite->color().r, 1.0f);
    finger(T::TouchUp, {0, 0});
    frame();
    EXPECT_EQ(sprite->spriteName(), "UI_RoundedRect");
    EXPECT_FLOAT_EQ(sprite->color().r, 1.0f);
}

TEST_F(Controls, ButtonsWorkWhileTheGameIsPaused) {
    int clicks = 0;
    makeButton("ResumeBtn", {0, 0}, {100, 60}, 0, &clicks);
    // Game time stands still at scale 0, so a click that waited for it would never arrive. The
    // scale is put back before the check, so that a failure does not leave it at 0.
    Time::setTimeScale(0.0f);
    tap({0, 0});
    Time::setTimeScale(1.0f);
    EXPECT_EQ(clicks, 1);
}

class SliderTest : public UITestFixture {
protected:
    // A bar 200 units long from x = -100 to 100, a filled foreground and a thumb.
    SliderTest() {
        GameObject* bar = GameObject::create("SoundScorllBar", &root->gameObject());
        bar->addComponent<UISprite>("UI_White")->setSize({200, 20});
        bar->addComponent<UIBoxCollider>();
        slider = bar->addComponent<UISlider>();
        GameObject* fg = GameObject::create("Foreground", bar);
        auto* fill = fg->addComponent<UISprite>("UI_White");
        fill->setSize({200, 20});
        fill->setFill(UIFill::Horizontal);
        GameObject* thumb = GameObject::create("Thumb", bar);
        thumb->addComponent<UISprite>("UI_Circle")->setSize({40, 40});
        // The thumb has its own collider beside the bar's, since the two act differently: a press
        // on the bar jumps to that spot, a press on the thumb only takes hold of it.
        thumb->addComponent<UIBoxCollider>();
        slider->setForeground(fill);
        slider->setThumb(thumb);
        slider->addOnChange([this](float v) { changes.push_back(v); });
        foreground = fill;
    }
    UISlider* slider = nullptr;
    UISprite* foreground = nullptr;
    // Each value reported to the change callback, in order, so the tests can tell a silent change
    // from an announced one.
    std::vector<float> changes;
};

TEST_F(SliderTest, DraggingTheThumbMovesTheValueByTheDistanceAlongTheBar) {
    slider->setValue(0.25f);
    ASSERT_EQ(changes.size(), 1u);
    const float thumbX = slider->thumb()->transform().localPosition().x;
    // A quarter of the 200 units from the left end at -100 is -50.
    EXPECT_FLOAT_EQ(thumbX, -50.0f);
    // Grab the thumb a little off its centre: the value must not jump on the press.
    drag({thumbX + 6.0f, 0}, {thumbX + 6.0f + 100.0f, 0}, 5);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    EXPECT_NEAR(changes.back(), 0.75f, 1e-3f);
    EXPECT_NEAR(foreground->fillAmount(), 0.75f, 1e-3f);
    EXPECT_NEAR(slider->thumb()->transform().localPosition().x, 50.0f, 0.2f);
    // Dragging past the end stops at 1.
    drag({50, 0}, {400, 0}, 3);
    // 350 units would add 1.75, so the value has to be held at its upper limit.
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

// A tap at -60 is 40 units along the bar of 200, hence 0.2. With five steps, 15 gives 115 / 200 =
// 0.575, which snaps to 0.5, the nearest quarter.
TEST_F(SliderTest, PressingTheBarJumpsThereAndStepsSnap) {
    tap({-60, 0});
    EXPECT_NEAR(slider->value(), 0.2f, 1e-3f);
    slider->numberOfSteps = 5;  // 0, 0.25, 0.5, 0.75, 1
    tap({15, 0});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    const std::size_t seen = changes.size();
    // The silent setter skips the callbacks but must still redraw the slider, so the fill drops to
    // 0 while the list stays the same length.
    slider->setValueWithoutNotify(0.0f);
    EXPECT_EQ(changes.size(), seen);
    EXPECT_FLOAT_EQ(foreground->fillAmount(), 0.0f);
}

}  // namespace
}  // namespace vt
