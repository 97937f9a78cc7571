/*
 * Checks the triangles and draw calls that panels build from the widgets under them. A test adds
 * widgets below the fixture's root, calls frame(), then reads the panel's geometry, its counters
 * or the MeshRenderer on its object. Geometry is rebuilt during a frame, so a changed widget shows
 * in these readings after the next frame(). Two helpers reduce a panel's triangles to a bounding
 * box and a covered area, so expected values can be written in widget units.
 */
#include <algorithm>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UI.h"
#include "tests/engine/ui/UITestFixture.h"

namespace vt {
namespace {

class Drawing : public UITestFixture {
protected:
    // Without a parent the sprite hangs directly under the root and is drawn by the root's own
    // panel, which is why such tests read root->panel().
    UISprite* sprite(const char* name, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = GameObject::create("Sprite", parent ? parent : &root->gameObject());
        auto* s = o->addComponent<UISprite>(name);
        s->setSize(size);
        return s;
    }
    // The box around the triangles of a panel.
    static Rect bounds(const UIGeometry& g) {
        // The extremes start inside out so the first vertex replaces both. With no vertices the
        // width comes out as -2e9, so tests for "nothing drawn" look at vertices().empty() instead
        // of this box.
        Vec2 lo{1e9f};
        Vec2 hi{-1e9f};
        for (const Vertex& v : g.vertices()) {
            lo = glm::min(lo, Vec2(v.position));
            hi = glm::max(hi, Vec2(v.position));
        }
        return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // Area covered by the triangles of a panel.
    static float area(const UIGeometry& g) {
        float total = 0.0f;
        const auto& v = g.vertices();
        const auto& x = g.indices();
        for (const UIGeometry::Run& run : g.runs()) {
            // Indices are relative to their run, so firstVertex must be added before looking up a
            // vertex.
            for (std::uint32_t i = run.firstIndex; i < run.firstIndex + run.indexCount; i += 3) {
                const Vec2 a = Vec2(v[run.firstVertex + x[i]].position);
                const Vec2 b = Vec2(v[run.firstVertex + x[i + 1]].position);
                const Vec2 c = Vec2(v[run.firstVertex + x[i + 2]].position);
                // Half the cross product of two edges; abs makes the winding irrelevant. Corners
                // (0,0), (50,0), (0,50) give 2500 / 2 = 1250. Overlapping triangles count twice,
                // so a fill that overdraws itself would show up as too much area.
                total += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
            }
        }
        return total;
    }
};

TEST_F(Drawing, SpritesAndTextOfAPanelShareOneDrawCall) {
    // Sprites take depths 0 to 19 and labels the odd depths 1 to 19, so two pictures and text are
    // interleaved. One draw call is possible only if no change between them needs a new run.
    for (int i = 0; i < 20; ++i) sprite(i % 2 ? "UI_Circle" : "UI_RoundedRect", {40, 40})->setDepth(i);
    for (int i = 0; i < 10; ++i) {
        GameObject* o = GameObject::create("count", &root->gameObject());
        o->addComponent<UILabel>("X" + std::to_string(i * 100), 22)->setDepth(i * 2 + 1);
    }
    frame();
    EXPECT_EQ(UI::system().drawCallCount(), 1);

    // A texture drawn between them splits the run: before it, it, after it.
    GameObject* fog = GameObject::create("Fog", &root->gameObject());
    auto* tex = fog->addComponent<UITexture>(std::make_shared<Texture>(4, 4, Color::white()));
    // Depth 10 lies inside the stack. The sprite of equal depth may land on either side of the
    // texture; the count is three in both cases.
    tex->setDepth(10);
    frame();
    EXPECT_EQ(UI::system().drawCallCount(), 3);
    EXPECT_EQ(root->panel()->geometry().runs().size(), 3u);
}

TEST_F(Drawing, FillAmountsCoverTheirShareOfTheRectangle) {
    struct Case {
        UIFill fill;
        float amount;
        bool invert;
        Rect expected;  // covered box, widget 100 × 100 centred on the origin
        float share;    // covered share of the area
    };
    // Radial fills start at the top and sweep clockwise: 0.25 covers the upper right quarter and
    // 0.5 the right half, while inverting 0.5 gives the left half. At 0.125 the box equals that of
    // 0.25, and only the area, 1250 against 2500, tells them apart. Inverted horizontal fill keeps
    // the right end: 50 - 25 = 25.
    const Case cases[] = {
        {UIFill::Horizontal, 0.5f, false, {-50, -50, 50, 100}, 0.5f},
        {UIFill::Horizontal, 0.25f, true, {25, -50, 25, 100}, 0.25f},
        {UIFill::Vertical, 0.3f, false, {-50, -50, 100, 30}, 0.3f},
        {UIFill::Radial360, 0.25f, false, {0, 0, 50, 50}, 0.25f},
        {UIFill::Radial360, 0.5f, false, {0, -50, 50, 100}, 0.5f},
        {UIFill::Radial360, 0.5f, true, {-50, -50, 50, 100}, 0.5f},
        {UIFill::Radial360, 0.125f, false, {0, 0, 50, 50}, 0.125f},
    };
    // One sprite serves all cases, so fill, amount and invert are set together on each pass;
    // otherwise a case would inherit settings from the one before.
    UISprite* s = sprite("UI_White", {100, 100});
    for (const Case& c : cases) {
        s->setFill(c.fill);
        s->setFillAmount(c.amount);
        s->setFillInvert(c.invert);
        frame();
        const UIGeometry& g = root->panel()->geometry();
        const Rect b = bounds(g);
        EXPECT_NEAR(b.x, c.expected.x, 0.01f);
        EXPECT_NEAR(b.y, c.expected.y, 0.01f);
        EXPECT_NEAR(b.width, c.expected.width, 0.01f);
        EXPECT_NEAR(b.height, c.expected.height, 0.01f);
        EXPECT_NEAR(area(g), c.share * 10000.0f, 1.0f);
    }
    s->setFillAmount(0.0f);
    frame();
    EXPECT_TRUE(root->panel()->geometry().vertices().empty());
}

TEST_F(Drawing, SlicedSpritesKeepTheirCornersAndTheSizeToPictureIsTheSpritesOwn) {
    UISprite* s = sprite("UI_RoundedRect", {200, 100});
    frame();
    std::vector<float> xs;
    for (const Vertex& v : root->panel()->geometry().vertices()) xs.push_back(v.position.x);
    // unique() drops only neighbouring duplicates, so the values must be sorted first.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    // Four column edges remain from a three by three grid. The corners keep their 16 units
    // whatever the widget's size: -100 + 16 = -84 and 100 - 16 = 84.
    EXPECT_EQ(xs, (std::vector<float>{-100, -84, 84, 100}));
    EXPECT_EQ(root->panel()->geometry().pieceCount(), 9u);
    s->sizeToPicture();
    EXPECT_EQ(s->size(), (Vec2{48, 48}));
}

TEST_F(Drawing, APanelsAlphaTintsItsDrawCallsAndMultipliesIntoNestedPanels) {
    GameObject* window = GameObject::create("GameOver", &root->gameObject());
    auto* panel = window->addComponent<UIPanel>();
    UISprite* child = sprite("UI_White", {100, 100}, window);
    GameObject* inner = GameObject::create("Inner", window);
    auto* innerPanel = inner->addComponent<UIPanel>();
    innerPanel->setDepth(1);
    sprite("UI_White", {50, 50}, inner)->setAlpha(0.5f);
    frame();
    // Baseline taken after the first build; the later checks count rebuilds from here.
    const std::uint64_t builds = panel->rebuildCount();

    panel->setAlpha(0.5f);
    frame();
    // The test adds no MeshRenderer itself; the panel supplies the one on its object.
    auto* renderer = window->getComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FLOAT_EQ(renderer->sharedMaterial()->color.a, 0.5f);
    EXPECT_FLOAT_EQ(inner->getComponent<MeshRenderer>()->sharedMaterial()->color.a, 0.5f);
    // Were the window's alpha baked into the vertices as well, this would read 0.25.
    EXPECT_FLOAT_EQ(innerPanel->geometry().vertices()[0].color.a, 0.5f);  // its own alpha stays in the vertices
    EXPECT_EQ(panel->rebuildCount(), builds);  // fading costs no rebuild

    // Moving the window costs none either; moving a widget inside it does.
    window->transform().setLocalPosition(Vec3{30, 40, 0});
    frame();
    EXPECT_EQ(panel->rebuildCount(), builds);
    child->transform().setLocalPosition(Vec3{5, 0, 0});
    frame();
    // Vertices are relative to the panel, so a widget's move changes them while a move of the
    // whole window does not.
    EXPECT_EQ(panel->rebuildCount(), builds + 1);

    // At alpha 0 nothing is drawn.
    panel->setAlpha(0.0f);
    frame();
    EXPECT_EQ(panel->drawCallCount(), 0);
    EXPECT_EQ(innerPanel->drawCallCount(), 0);
}

TEST_F(Drawing, WidgetsAreCutAtTheClipRectangle) {
    GameObject* list = GameObject::create("Scene", &root->gameObject());
    auto* panel = list->addComponent<UIPanel>();
    panel->setClipping(true);
    panel->setClipRegion(Rect{-100, -100, 200, 200});
    UISprite* s = sprite("UI_White", {100, 100}, list);
    s->transform().setLocalPosition(Vec3{80, 0, 0});
    frame();
    // The sprite spans x 30 to 130 and the clip window ends at 100, which leaves 30 to 100.
    const Rect b = bounds(panel->geometry());
    EXPECT_NEAR(b.x, 30.0f, 0.01f);
    EXPECT_NEAR(b.width, 70.0f, 0.01f);
    // Scrolling the clip window away hides it all.
    panel->setClipOffset(Vec2{-300, 0});
    frame();
    // The offset shifts the window to x -400 to -200, clear of the sprite.
    EXPECT_TRUE(panel->geometry().vertices().empty());
}

TEST_F(Drawing, DrawCallsAreNumberedInPanelDepthOrder) {
    // The panels are made in depth order 3, 7, 5, so numbering them by creation would fail the
    // comparisons below.
    GameObject* back = GameObject::create("Back", &root->gameObject());
    back->addComponent<UIPanel>()->setDepth(3);
    sprite("UI_White", {10, 10}, back);
    GameObject* front = GameObject::create("Front", &root->gameObject());
    front->addComponent<UIPanel>()->setDepth(7);
    sprite("UI_White", {10, 10}, front);
    GameObject* middle = GameObject::create("Middle", &root->gameObject());
    middle->addComponent<UIPanel>()->setDepth(5);
    sprite("UI_White", {10, 10}, middle);
    frame();
    const int b = back->getComponent<MeshRenderer>()->sortingOrder;
    const int m = middle->getComponent<MeshRenderer>()->sortingOrder;
    const int f = front->getComponent<MeshRenderer>()->sortingOrder;
    EXPECT_LT(b, m);
    EXPECT_LT(m, f);
    EXPECT_EQ(back->getComponent<MeshRenderer>()->layer(), UIRoot::kLayer);
}

}  // namespace
}  // namespace vt
