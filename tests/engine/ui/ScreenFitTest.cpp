// Bars pinned to the window's edges and backdrops filling it, in windows of other shapes than the
// reference screen.
#include <gtest/gtest.h>

#include "engine/ui/UIScreenFit.h"
#include "tests/engine/ui/UITestFixture.h"

namespace vt {
namespace {

class ScreenFitTest : public UITestFixture {
protected:
    UISprite* sprite(const char* name, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = GameObject::create(name, parent ? parent : &root->gameObject());
        o->transform().setLocalPosition(Vec3{at, 0.0f});
        auto* s = o->addComponent<UISprite>("UI_White");
        s->setSize(size);
        return s;
    }
    static UIScreenFit* fit(UISprite* s, UIScreenFit::Edge edge, UIScreenFit::Fill fill = UIScreenFit::Fill::None) {
        auto* f = s->gameObject().addComponent<UIScreenFit>();
        f->set(edge, fill);
        return f;
    }
    static float y(const UISprite* s) { return s->transform().localPosition().y; }
};

TEST_F(ScreenFitTest, BarsKeepTheirDistanceFromTheWindowsEdgeAndBackdropsCoverIt) {
    root->letterbox = false;
    GameObject* bar = GameObject::create("Bar", &root->gameObject());
    UISprite* pause = sprite("Pause", {-196, 352}, {64, 64}, bar);
    bar->addComponent<UIScreenFit>()->set(UIScreenFit::Edge::Top);
    UISprite* banner = sprite("Banner", {0, -375}, {480, 50});
    fit(banner, UIScreenFit::Edge::Bottom, UIScreenFit::Fill::Width);
    UISprite* backdrop = sprite("Backdrop", {0, 0}, {480, 800});
    fit(backdrop, UIScreenFit::Edge::None, UIScreenFit::Fill::Screen);
    UISprite* middle = sprite("Middle", {0, 40}, {100, 100});
    // A bar's buttons keep to the sides of a wider window, one of them to the top as well.
    UISprite* help = sprite("Help", {196, 352}, {64, 64});
    fit(help, UIScreenFit::Edge::Top)->setSide(UIScreenFit::Side::Right);
    UISprite* tickets = sprite("Tickets", {-196, 0}, {64, 64});
    fit(tickets, UIScreenFit::Edge::None)->setSide(UIScreenFit::Side::Left);
    // Off the centre, a fill grows about where it stands until it reaches the farther edge.
    UISprite* mist = sprite("Mist", {0, -40}, {1000, 900});
    fit(mist, UIScreenFit::Edge::None, UIScreenFit::Fill::Screen);

    struct Shape {
        int width, height;
        float top, bottom, visibleWidth, visibleHeight;
    };
    // The reference shape, a tall phone (440 × 950 shows 480 × 1036), a tablet (768 × 1024 shows
    // 600 × 800), and the reference shape again: the fit follows the window both ways.
    for (const Shape& s : {Shape{480, 800, 400, -400, 480, 800}, Shape{440, 950, 518.18f, -518.18f, 480, 1036.36f},
                           Shape{768, 1024, 400, -400, 600, 800}, Shape{480, 800, 400, -400, 480, 800}}) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
        engine.setScreenSize(s.width, s.height);
        frame();
        const float pauseTop = bar->transform().localPosition().y + y(pause) + 32.0f;
        EXPECT_NEAR(s.top - pauseTop, 400.0f - 384.0f, 0.05f);
        EXPECT_NEAR(y(banner) - 25.0f - s.bottom, 0.0f, 0.05f);
        EXPECT_NEAR(banner->size().x, s.visibleWidth, 0.05f);
        EXPECT_FLOAT_EQ(banner->size().y, 50.0f);
        EXPECT_GE(backdrop->size().x, s.visibleWidth - 0.05f);
        EXPECT_GE(backdrop->size().y, s.visibleHeight - 0.05f);
        EXPECT_NEAR(backdrop->size().x / backdrop->size().y, 480.0f / 800.0f, 1e-4f);
        EXPECT_FLOAT_EQ(y(middle), 40.0f);
        EXPECT_FLOAT_EQ(middle->transform().localPosition().x, 0.0f);
        EXPECT_NEAR(s.visibleWidth * 0.5f - help->transform().localPosition().x, 240.0f - 196.0f, 0.05f);
        EXPECT_NEAR(y(help) + 32.0f, s.top - 16.0f, 0.05f);
        EXPECT_NEAR(tickets->transform().localPosition().x + s.visibleWidth * 0.5f, 240.0f - 196.0f, 0.05f);
        EXPECT_FLOAT_EQ(y(tickets), 0.0f);
        EXPECT_GE(-40.0f + mist->size().y * 0.5f, s.top - 0.05f);
        EXPECT_LE(-40.0f - mist->size().y * 0.5f, s.bottom + 0.05f);
        EXPECT_GE(mist->size().x, s.visibleWidth - 0.05f);
    }
}

// A phone's notch, rounded corners and home bar: the bars keep their distance from the safe area's
// edges (pins move in by each inset), while backdrops and strips still cover the whole window. The
// insets going away (the phone turned, a window without them) put everything back.
TEST_F(ScreenFitTest, PinsKeepClearOfTheSafeAreaAndFillsStillCoverTheWindow) {
    root->letterbox = false;
    UISprite* pause = sprite("Pause", {-196, 352}, {64, 64});
    fit(pause, UIScreenFit::Edge::Top)->setSide(UIScreenFit::Side::Left);
    UISprite* help = sprite("Help", {196, 352}, {64, 64});
    fit(help, UIScreenFit::Edge::Top)->setSide(UIScreenFit::Side::Right);
    UISprite* banner = sprite("Banner", {0, -375}, {480, 50});
    fit(banner, UIScreenFit::Edge::Bottom, UIScreenFit::Fill::Width);
    UISprite* backdrop = sprite("Backdrop", {0, 0}, {480, 800});
    fit(backdrop, UIScreenFit::Edge::None, UIScreenFit::Fill::Screen);
    // 960 × 2000 pixels show 480 × 1000 units (2 pixels a unit): a 2-unit inset is 4 pixels.
    engine.setScreenSize(960, 2000);
    frame();
    const float top = y(pause), left = pause->transform().localPosition().x, right = help->transform().localPosition().x;
    const float foot = y(banner);
    struct Case {
        Engine::Insets px;
    };
    for (const Case& c : {Case{{0, 94, 0, 68}}, Case{{60, 0, 60, 0}}, Case{{10, 20, 30, 40}}, Case{{0, 0, 0, 0}}}) {
        SCOPED_TRACE(testing::Message() << c.px.left << " " << c.px.top << " " << c.px.right << " " << c.px.bottom);
        engine.setSafeInsets(c.px);
        frame();
        EXPECT_NEAR(y(pause), top - c.px.top / 2.0f, 0.05f);
        EXPECT_NEAR(y(help), top - c.px.top / 2.0f, 0.05f);
        EXPECT_NEAR(pause->transform().localPosition().x, left + c.px.left / 2.0f, 0.05f);
        EXPECT_NEAR(help->transform().localPosition().x, right - c.px.right / 2.0f, 0.05f);
        EXPECT_NEAR(y(banner), foot + c.px.bottom / 2.0f, 0.05f);
        EXPECT_NEAR(banner->size().x, 480.0f, 0.05f);
        EXPECT_GE(backdrop->size().y, 1000.0f - 0.05f);
    }
    engine.setSafeInsets({});
}

TEST_F(ScreenFitTest, UnderALetterboxedRootNothingMoves) {
    UISprite* banner = sprite("Banner", {0, -375}, {480, 50});
    fit(banner, UIScreenFit::Edge::Bottom, UIScreenFit::Fill::Width);
    engine.setScreenSize(440, 950);
    frame();
    EXPECT_FLOAT_EQ(y(banner), -375.0f);
    EXPECT_FLOAT_EQ(banner->size().x, 480.0f);
}

}  // namespace
}  // namespace vt
