#include "engine/core/Camera.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "tests/engine/ui/UITestFixture.h"

namespace vt {
namespace {

// A vertical view with a 400-tall window and 1000 units of content below its top edge.
class ScrollTest : public UITestFixture {
protected:
    ScrollTest() {
        GameObject* view = GameObject::create("Scene", &root->gameObject());
        panel = view->addComponent<UIPanel>();
        panel->setClipping(true);
        panel->setClipRegion(Rect{-100, -200, 200, 400});
        scroll = view->addComponent<UIScrollView>();
        // A background that catches the finger anywhere on the content.
        GameObject* content = GameObject::create("Content", view);
        content->transform().setLocalPosition(Vec3{0, -300, 0});
        content->addComponent<UISprite>("UI_White")->setSize({200, 1000});
        content->addComponent<UIBoxCollider>();
        frame();
    }
    float offset() const { return scroll->transform().localPosition().y; }

    UIPanel* panel = nullptr;
    UIScrollView* scroll = nullptr;
};

TEST_F(ScrollTest, DraggingMovesTheContentAndTheWindowStaysStill) {
    const Rect window = panel->clipRect();
    finger(T::TouchDown, {0, 0});
    frame();
    for (int i = 1; i <= 5; ++i) {
        finger(T::TouchMove, {0, 30.0f * static_cast<float>(i)});
        frame();
    }
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_NEAR(offset(), 150.0f, 0.5f);
    // The clip window, seen from above the panel, has not moved.
    EXPECT_NEAR(panel->clipRect().y + offset(), window.y, 0.01f);
    EXPECT_NEAR(scroll->constrainOffset().y, 0.0f, 0.01f);
    finger(T::TouchUp, {0, 150});
    frame();
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollTest, AReleasedFlingCoastsToAStopAndPastTheEndSpringsBack) {
    // A quick flick: the content keeps going after the release, more slowly each frame, then stops.
    drag({0, 0}, {0, 120}, 3);
    const float released = offset();
    frame();
    const float first = offset() - released;
    frame();
    const float second = offset() - released - first;
    EXPECT_GT(first, 1.0f);
    EXPECT_LT(second, first);
    frame(120);
    const float rest = offset();
    frame(10);
    EXPECT_FLOAT_EQ(offset(), rest);
    EXPECT_LE(rest, 600.0f + 0.5f);  // never left past the end

    // Pulled down past the top: at half pace while held, back to the top once let go.
    scroll->resetPosition();
    frame();
    drag({0, 0}, {0, -200}, 10);
    EXPECT_LT(offset(), -50.0f);
    EXPECT_GT(offset(), -150.0f);
    frame(90);
    EXPECT_NEAR(offset(), 0.0f, 0.6f);
}

TEST_F(ScrollTest, ResetPositionPutsTheContentBack) {
    scroll->moveRelative({0, 333});
    scroll->resetPosition();
    EXPECT_FLOAT_EQ(offset(), 0.0f);
    EXPECT_FLOAT_EQ(panel->clipOffset().y, 0.0f);
}

struct LetterboxCase {
    int width;
    int height;
    Rect pixels;  // where the reference screen lands
};

class Letterbox : public UITestFixture, public ::testing::WithParamInterface<LetterboxCase> {};

TEST_P(Letterbox, TheReferenceScreenIsScaledToFitAndCentred) {
    const LetterboxCase c = GetParam();
    engine.setScreenSize(c.width, c.height);
    frame();
    const Rect px = root->referencePixelRect();
    EXPECT_FLOAT_EQ(px.x, c.pixels.x);
    EXPECT_FLOAT_EQ(px.y, c.pixels.y);
    EXPECT_FLOAT_EQ(px.width, c.pixels.width);
    EXPECT_FLOAT_EQ(px.height, c.pixels.height);
    // The reference corners and centre map onto that rectangle and back.
    const Vec2 lowLeft = root->uiToScreen({-240, -400});
    EXPECT_NEAR(lowLeft.x, c.pixels.x, 1e-3f);
    EXPECT_NEAR(lowLeft.y, c.pixels.y, 1e-3f);
    const Vec2 centre = root->screenToUI({c.width * 0.5f, c.height * 0.5f});
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    // What the camera projects agrees with the conversions.
    const Vec3 onScreen = root->camera()->worldToScreenPoint(root->uiToWorld({200, 300}));
    const Vec2 expected = root->uiToScreen({200, 300});
    EXPECT_NEAR(onScreen.x, expected.x, 0.01f);
    EXPECT_NEAR(onScreen.y, expected.y, 0.01f);

    // A button at the reference's left edge is pressed where it is drawn; the bar beside it is not UI.
    int clicks = 0;
    makeButton("Edge", {-220, 0}, {40, 40}, 0, &clicks);
    tap({-220, 0});
    EXPECT_EQ(clicks, 1);
    if (c.pixels.x > 10.0f) {
        EXPECT_FALSE(UI::isPointerOverUI({c.pixels.x * 0.5f, c.height * 0.5f}));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Letterbox,
                         ::testing::Values(LetterboxCase{480, 800, {0, 0, 480, 800}},
                                           LetterboxCase{960, 800, {240, 0, 480, 800}},
                                           LetterboxCase{480, 1000, {0, 100, 480, 800}},
                                           LetterboxCase{1080, 1920, {0, 60, 1080, 1800}}));

TEST_F(UITestFixture, WithoutLetterboxingTheUISeesTheWholeWindow) {
    engine.setScreenSize(960, 800);
    root->letterbox = false;
    frame();
    const Rect seen = root->visibleRect();
    EXPECT_FLOAT_EQ(seen.x, -480.0f);
    EXPECT_FLOAT_EQ(seen.width, 960.0f);
    EXPECT_FLOAT_EQ(seen.height, 800.0f);
    int clicks = 0;
    makeButton("Beyond", {-400, 0}, {40, 40}, 0, &clicks);
    tap({-400, 0});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vt
