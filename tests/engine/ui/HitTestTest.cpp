/*
 * Checks which widget a press reaches when colliders overlap, are clipped, disabled or masked.
 * Tests place buttons and panels under a root, send touches, and read the counters that the
 * buttons raise, or put the same question to UI directly. Finger and tap positions are in UI units
 * around the centre of the root, while UI's pointer queries take window pixels, hence the calls to
 * screen(). Events queued with finger() are followed by a frame() before their effect is read.
 */
#include <string>

#include "engine/ui/UI.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestFixture.h"

namespace vt {
namespace {

class HitTest : public UITestFixture {};

// Two overlapping buttons; which one a press in their overlap reaches.
struct OrderCase {
    const char* rule;
    int lowerDepth;        // widget depth of the button made first
    int upperDepth;        // widget depth of the button made second
    int lowerPanelDepth;   // < 0: the button sits in the root panel, else in a panel of its own
    int upperPanelDepth;
    bool expectSecond;
};

TEST_F(HitTest, PressGoesToTheTopMostCollider) {
    // A is always made first, so the rows it wins show that depth outranks creation order. Panel
    // depth is compared before widget depth: in the third row A's 100 in panel 1 loses to B's 0 in
    // panel 2.
    const OrderCase cases[] = {
        {"higher widget depth wins", 2, 1, -1, -1, false},
        {"equal depth: later in the hierarchy wins", 0, 0, -1, -1, true},
        {"a higher panel beats any widget depth", 100, 0, 1, 2, true},
        {"a lower panel loses whatever its widget depth", 0, 100, 3, 2, false},
        {"a panel over the root panel wins", 50, 0, -1, 1, true},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.rule);
        GameObject* stage = GameObject::create("Stage", &root->gameObject());
        // A negative depth returns the stage itself, so the button stays in the root panel;
        // otherwise the button gets a panel of its own beneath the stage.
        auto holder = [&](int panelDepth, const char* name) {
            if (panelDepth < 0) return stage;
            GameObject* o = GameObject::create(name, stage);
            o->addComponent<UIPanel>()->setDepth(panelDepth);
            return o;
        };
        // The buttons count into these locals, so the stage has to be destroyed before they go out
        // of scope at the end of the pass.
        int first = 0;
        int second = 0;
        makeButton("A", {0, 0}, {100, 100}, c.lowerDepth, &first, holder(c.lowerPanelDepth, "PanelA"));
        makeButton("B", {20, 20}, {100, 100}, c.upperDepth, &second, holder(c.upperPanelDepth, "PanelB"));
        // A covers -50 to 50 and B -30 to 70 on both axes, so (30, 30) lies in both.
        tap({30, 30});
        EXPECT_EQ(second, c.expectSecond ? 1 : 0);
        // Checking both counters shows that one button takes the press and the other does not see
        // it.
        EXPECT_EQ(first, c.expectSecond ? 0 : 1);
        // Left in place, this pair would still lie under the next case's press.
        GameObject::destroy(stage);
        frame();
    }
}

TEST_F(HitTest, ADisabledColliderIsNotPressableAndLetsThePressThrough) {
    int below = 0;
    int above = 0;
    makeButton("Below", {0, 0}, {100, 100}, 0, &below);
    UIButton* top = makeButton("Above", {0, 0}, {100, 100}, 5, &above);
    // Disabling does more than mute the click: the button stops catching the press, which then
    // reaches the one below.
    top->setInteractable(false);
    tap({0, 0});
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 1);
    top->setInteractable(true);
    tap({0, 0});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
}

TEST_F(HitTest, AFullScreenMaskBlocksEverythingBeneathIt) {
    int clicks = 0;
    makeButton("Btn", {0, 0}, {100, 100}, 0, &clicks);
    GameObject* mask = GameObject::create("GameWindow_Mask", &root->gameObject());
    mask->addComponent<UIPanel>()->setDepth(50);
    mask->addComponent<UIBoxCollider>()->fullScreen = true;

    // Press and release are sent separately so that pressStartedOnUI can be asked while the finger
    // is still down.
    finger(T::TouchDown, {0, 0});
    frame();
    EXPECT_TRUE(UI::pressStartedOnUI(0));
    finger(T::TouchUp, {0, 0});
    frame();
    EXPECT_EQ(clicks, 0);
    // Far outside the reference screen too: the mask covers the window.
    EXPECT_TRUE(UI::isPointerOverUI(Vec2{1.0f, 1.0f}));

    // An inactive mask no longer blocks, so the click counted below comes from this second tap
    // alone.
    mask->setActive(false);
    tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, APressOnEmptySpaceGoesToTheGame) {
    int clicks = 0;
    // The button covers x 170 to 230 and y 330 to 390. Finger 3 lands outside it and finger 4 at
    // its centre, and the two are tracked apart by id.
    makeButton("PauseBtn", {200, 360}, {60, 60}, 0, &clicks);
    finger(T::TouchDown, {-100, -200}, 3);
    finger(T::TouchDown, {200, 360}, 4);
    frame();
    EXPECT_FALSE(UI::pressStartedOnUI(3));
    EXPECT_TRUE(UI::pressStartedOnUI(4));
    EXPECT_FALSE(UI::isPointerOverUI(screen({-100, -200})));
    EXPECT_TRUE(UI::isPointerOverUI(screen({200, 360})));
    EXPECT_EQ(UI::objectUnder(screen({200, 360}))->name(), "PauseBtn");
    // The answer holds while the finger is down and on the frame it lifts, then the finger is gone.
    finger(T::TouchMove, {0, 0}, 3);
    frame();
    EXPECT_FALSE(UI::pressStartedOnUI(3));
    finger(T::TouchUp, {0, 0}, 4);
    frame();
    EXPECT_TRUE(UI::pressStartedOnUI(4));
    frame();
    EXPECT_FALSE(UI::pressStartedOnUI(4));
}

TEST_F(HitTest, CollidersOutsideTheirPanelsClipCannotBePressed) {
    GameObject* list = GameObject::create("List", &root->gameObject());
    auto* panel = list->addComponent<UIPanel>();
    panel->setClipping(true);
    panel->setClipRegion(Rect{-100, -100, 200, 200});
    int inside = 0;
    int outside = 0;
    makeButton("Inside", {0, 0}, {80, 80}, 0, &inside, list);
    // This button covers y 210 to 290, wholly above the clip window's top at 100.
    makeButton("Outside", {0, 250}, {80, 80}, 0, &outside, list);
    tap({0, 0});
    tap({0, 250});
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 0);
    EXPECT_FALSE(UI::pressStartedOnUI(0));
}

TEST_F(HitTest, AnObjectOffTheUILayerIsNotPressable) {
    int clicks = 0;
    UIButton* b = makeButton("Btn", {0, 0}, {100, 100}, 0, &clicks);
    // The layer changes after the button is complete, so the change has to take effect on a live
    // object.
    b->gameObject().setLayer(0);
    tap({0, 0});
    EXPECT_EQ(clicks, 0);
}

TEST_F(HitTest, TheRootWithTheHigherCameraDepthIsOnTop) {
    int scene = 0;
    int overlay = 0;
    // Widget depth 99 does not help here: the camera depth of the roots is compared first.
    makeButton("SceneBtn", {0, 0}, {100, 100}, 99, &scene);
    UIRoot* top = UIRoot::create("Overlay Root");
    top->setCameraDepth(20.0f);
    GameObject* o = GameObject::create("OverlayBtn", &top->gameObject());
    o->addComponent<UISprite>("UI_White")->setSize({100, 100});
    o->addComponent<UIBoxCollider>();
    o->addComponent<UIButton>()->addOnClick([&overlay] { ++overlay; });
    tap({0, 0});
    EXPECT_EQ(overlay, 1);
    EXPECT_EQ(scene, 0);
    // Each root keeps its widgets to itself: far apart in the world.
    EXPECT_GT(std::abs(top->gameObject().transform().position().x - root->gameObject().transform().position().x), 1000.0f);
}

TEST_F(HitTest, BotsFindWhereAButtonIsDrawnAndWhetherItCanBePressed) {
    int clicks = 0;
    GameObject* window = GameObject::create("GameWindow_Pause", &root->gameObject());
    // The offsets add up: 40 + 10 = 50 and -100 + 20 = -80, the point expected below.
    window->transform().setLocalPosition(Vec3{40, -100, 0});
    UIButton* resume = makeButton("ResumeBtn", {10, 20}, {120, 50}, 0, &clicks, window);
    const Vec2 at = UI::screenPointOf(resume->gameObject());
    EXPECT_NEAR(at.x, screen({50, -80}).x, 1e-3f);
    EXPECT_NEAR(at.y, screen({50, -80}).y, 1e-3f);
    EXPECT_TRUE(UI::isPressable(resume->gameObject()));
    resume->setInteractable(false);
    EXPECT_FALSE(UI::isPressable(resume->gameObject()));
    resume->setInteractable(true);
    // The button itself is enabled again, so the false answer below comes from the mask's panel
    // lying over it. isPressable therefore weighs what covers a button as well as its own state.
    GameObject* mask = GameObject::create("GameWindow_Mask", &root->gameObject());
    mask->addComponent<UIPanel>()->setDepth(9);
    mask->addComponent<UIBoxCollider>()->fullScreen = true;
    EXPECT_FALSE(UI::isPressable(resume->gameObject()));
}

}  // namespace
}  // namespace vt
