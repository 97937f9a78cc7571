// The UI drawn through a real window and GL ES context. Needs a display: ./scripts/test runs the suite
// under xvfb-run when there is none; with no display at all these tests are skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "tests/engine/WindowFixture.h"

namespace vt {
namespace {


class UIWindowTest : public testing::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A skip or failure in the base SetUp returns only from that function, so this one has to
        // check before it builds a scene.
        if (stopped()) return;
        Resources::setAssetsDir(VANTREL_ASSETS);
        // A black backdrop from a plain camera; the UI draws over it.
        GameObject* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        auto* camera = cam->addComponent<Camera>();
        camera->backgroundColor = Color::black();
        // Clears the UI layer's bit so that this camera leaves the UI out and supplies only the
        // backdrop.
        camera->cullingMask &= ~(1u << UIRoot::kLayer);
        root_ = UIRoot::create();
    }

    UISprite* sprite(const char* name, Vec2 size, Color color, GameObject* parent = nullptr) {
        GameObject* o = GameObject::create("Sprite", parent ? parent : &root_->gameObject());
        auto* s = o->addComponent<UISprite>(name);
        s->setSize(size);
        s->setColor(color);
        return s;
    }

    // The pixels of a UI rectangle on screen, shrunk by `inset` pixels on every side.
    struct PixelBox {
        int x0, y0, x1, y1;
    };
    // Rounding inwards keeps only pixels that lie wholly inside: an edge pair of 139.2 and 340.7
    // becomes 140 and 340. A negative inset grows the box instead.
    PixelBox onScreen(Rect ui, int inset = 0) const {
        const Vec2 lo = root_->uiToScreen(Vec2{ui.x, ui.y});
        const Vec2 hi = root_->uiToScreen(Vec2{ui.x + ui.width, ui.y + ui.height});
        return {static_cast<int>(std::ceil(lo.x)) + inset, static_cast<int>(std::ceil(lo.y)) + inset,
                static_cast<int>(std::floor(hi.x)) - inset, static_cast<int>(std::floor(hi.y)) - inset};
    }
    // Counts the pixels that pass `test`. The box is not clipped to the texture, so callers keep
    // it inside the frame; an empty box gives 0.
    template <class Test>
    static int count(const Texture& t, PixelBox b, Test&& test) {
        int n = 0;
        for (int y = b.y0; y < b.y1; ++y) {
            for (int x = b.x0; x < b.x1; ++x) n += test(t.pixel(x, y)) ? 1 : 0;
        }
        return n;
    }
    // Compares each channel on its own and ignores alpha. The default tolerance is about 10 steps
    // of an 8-bit channel.
    static bool close(Color a, Color b, float tolerance = 0.04f) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    UIRoot* root_ = nullptr;
};

TEST_F(UIWindowTest, ALabelsTextAppearsInItsRectangle) {
    const Color yellow = Color::rgba(1, 1, 0);
    GameObject* o = GameObject::create("Score", &root_->gameObject());
    o->transform().setLocalPosition(Vec3{-60, 120, 0});
    auto* label = o->addComponent<UILabel>("Score: 420", 40);
    label->setColor(yellow);
    auto frame = drawFrame("label.png");
    ASSERT_TRUE(frame);
    // The label's position is its centre, so half its measured size is taken off to reach the
    // corner that Rect starts from.
    const Rect r{-60 - label->width() * 0.5f, 120 - label->height() * 0.5f, label->width(), label->height()};
    const PixelBox box = onScreen(r);
    const int area = (box.x1 - box.x0) * (box.y1 - box.y0);
    const int ink = count(*frame, box, [&](Color c) { return close(c, yellow, 0.1f); });
    // Glyph strokes cover a good share of the text's box, and only the text is yellow.
    EXPECT_GT(ink, area / 10);
    // The upper bound catches a text box drawn as a solid block instead of glyphs.
    EXPECT_LT(ink, area * 7 / 10);
    // A looser test than the one for ink, so that blended glyph edges count too: half-covered
    // yellow over black is about (0.5, 0.5, 0). Equal counts for the whole frame and the box,
    // grown by two pixels for those edges, mean that no yellow lies outside it.
    const int everywhere = count(*frame, PixelBox{0, 0, frame->width(), frame->height()},
                                 [&](Color c) { return c.r > 0.3f && c.g > 0.3f && c.b < 0.2f; });
    const int inBox = count(*frame, onScreen(r, -2), [&](Color c) { return c.r > 0.3f && c.g > 0.3f && c.b < 0.2f; });
    EXPECT_EQ(everywhere, inBox);
}

TEST_F(UIWindowTest, AHalfFilledSpriteCoversHalfItsRectangle) {
    const Color red = Color::rgba(1, 0, 0);
    struct Case {
        UIFill fill;
        Rect covered;  // of the sprite's 200 × 100 rectangle centred on the origin
        Rect bare;
    };
    UISprite* s = sprite("UI_White", {200, 100}, red);
    // At one half, the horizontal fill covers the left side and the radial fill the right, so a
    // fill mode that was ignored would fail one of the cases.
    for (const Case& c : {Case{UIFill::Horizontal, {-100, -50, 100, 100}, {0, -50, 100, 100}},
                          Case{UIFill::Radial360, {0, -50, 100, 100}, {-100, -50, 100, 100}}}) {
        s->setFill(c.fill);
        s->setFillAmount(0.5f);
        auto frame = drawFrame(c.fill == UIFill::Horizontal ? "fill_horizontal.png" : "fill_radial.png");
        ASSERT_TRUE(frame);
        // Two pixels off every side keep the samples clear of the sprite's edge and of the line
        // between the halves. At one pixel per unit each 100 × 100 half leaves 96 × 96 = 9216
        // pixels, and all of them must match. The halves are equal, so coveredArea serves for
        // both.
        const PixelBox covered = onScreen(c.covered, 2);
        const PixelBox bare = onScreen(c.bare, 2);
        const int coveredArea = (covered.x1 - covered.x0) * (covered.y1 - covered.y0);
        EXPECT_EQ(count(*frame, covered, [&](Color p) { return close(p, red); }), coveredArea);
        EXPECT_EQ(count(*frame, bare, [&](Color p) { return close(p, Color::black()); }), coveredArea);
    }
}

TEST_F(UIWindowTest, APanelAtHalfAlphaHalvesItsChildrensAlpha) {
    GameObject* window = GameObject::create("GameOver", &root_->gameObject());
    auto* panel = window->addComponent<UIPanel>();
    UISprite* opaque = sprite("UI_White", {100, 100}, Color::white(), window);
    opaque->transform().setLocalPosition(Vec3{-100, 0, 0});
    UISprite* faded = sprite("UI_White", {100, 100}, Color::rgba(1, 1, 1, 0.5f), window);
    faded->transform().setLocalPosition(Vec3{100, 0, 0});

    // The baseline, drawn before the panel's alpha is touched: the faded sprite is already at 0.5
    // grey over black.
    auto full = drawFrame();
    ASSERT_TRUE(full);
    const Vec2 left = root_->uiToScreen({-100, 0});
    const Vec2 right = root_->uiToScreen({100, 0});
    EXPECT_TRUE(close(full->pixel(static_cast<int>(left.x), static_cast<int>(left.y)), Color::white()));
    EXPECT_TRUE(close(full->pixel(static_cast<int>(right.x), static_cast<int>(right.y)), Color::rgba(0.5f, 0.5f, 0.5f)));

    // The right sprite shows that the alphas multiply: 0.5 × 0.5 = 0.25. If the panel's value
    // replaced the child's, it would stay at 0.5.
    panel->setAlpha(0.5f);
    auto half = drawFrame("panel_alpha.png");
    ASSERT_TRUE(half);
    // Over black, a child's drawn brightness is its alpha: halved by the panel.
    EXPECT_TRUE(close(half->pixel(static_cast<int>(left.x), static_cast<int>(left.y)), Color::rgba(0.5f, 0.5f, 0.5f)));
    EXPECT_TRUE(close(half->pixel(static_cast<int>(right.x), static_cast<int>(right.y)), Color::rgba(0.25f, 0.25f, 0.25f)));
}

TEST_F(UIWindowTest, TheReferenceScreenFillsThePortraitWindow) {
    // The corners of the 480 × 800 reference screen are the window's corners.
    const Color green = Color::rgba(0, 1, 0);
    // Each square reaches 10 units from its centre, so the first covers pixels 0 to 20 on both
    // axes: (5, 5) is inside it and (25, 25) just outside. The second covers 460 to 480 by 780 to
    // 800. Opposite corners also catch a flipped axis, which would move the green to the other
    // two.
    for (const Vec2 at : {Vec2{-230, -390}, Vec2{230, 390}}) {
        sprite("UI_White", {20, 20}, green)->transform().setLocalPosition(Vec3{at, 0});
    }
    auto frame = drawFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(close(frame->pixel(5, 5), green));
    EXPECT_TRUE(close(frame->pixel(474, 794), green));
    EXPECT_TRUE(close(frame->pixel(25, 25), Color::black()));
}

TEST_F(UIWindowTest, AWideWindowLetterboxesTheReferenceScreen) {
    // The engine goes before the window changes size, and a new one is attached afterwards. The
    // camera and root_ from SetUp belong to the old scene, so both are made again before anything
    // is drawn.
    engine_.reset();
    if (!resizeTo(960, 800)) GTEST_SKIP() << "the window system did not resize the window";
    engine_ = std::make_unique<Engine>();
    window_->attach(*engine_);
    GameObject* cam = GameObject::create("Main Camera");
    // Blue rather than black, so that the side bars must show the camera's background; bars left
    // black would fail.
    cam->addComponent<Camera>()->backgroundColor = Color::rgba(0, 0, 1);
    root_ = UIRoot::create();
    const Color green = Color::rgba(0, 1, 0);
    // A full-height strip at the left edge of the reference screen and one beyond it, which the
    // letterbox leaves out.
    sprite("UI_White", {20, 800}, green)->transform().setLocalPosition(Vec3{-230, 0, 0});
    // Spans -350 to -250, which is pixels 130 to 230 and wholly inside the left bar. Pixel 200
    // would be green if the UI were drawn there.
    sprite("UI_White", {100, 800}, green)->transform().setLocalPosition(Vec3{-300, 0, 0});
    auto frame = drawFrame("letterbox.png");
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width(), 960);
    // The reference screen spans pixels 240 to 720, scaled 1:1 here.
    EXPECT_TRUE(close(frame->pixel(245, 400), green));
    // The first strip covers pixels 240 to 260. Sampling near its other side and close to the
    // bottom edge checks its width and height, and 265 lies just past it.
    EXPECT_TRUE(close(frame->pixel(255, 10), green));
    EXPECT_TRUE(close(frame->pixel(265, 400), Color::rgba(0, 0, 1)));
    EXPECT_TRUE(close(frame->pixel(200, 400), Color::rgba(0, 0, 1)));
    EXPECT_TRUE(close(frame->pixel(100, 400), Color::rgba(0, 0, 1)));
}

}  // namespace
}  // namespace vt
