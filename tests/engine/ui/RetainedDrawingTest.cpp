// The UI keeps what it built: a frame where nothing changed builds nothing, a widget that did not
// change is not asked for its pieces again, and whatever a panel places from its kept pieces is what
// building everything anew would give.
#include <string>
#include <vector>

#include "engine/ui/UIGeometry.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "tests/engine/ui/UITestFixture.h"

namespace vt {
namespace {

// A square that counts how often it is asked for its pieces.
class CountingSquare final : public UIWidget {
public:
    int fills = 0;
    void fill(UIGeometry& out, float alpha) override {
        ++fills;
        out.setTexture(nullptr);
        Color c = color();
        c.a = alpha;
        out.rect(localRect(), Rect{0, 0, 1, 1}, c);
    }
};

class RetainedDrawing : public UITestFixture {
protected:
    struct Scene {
        GameObject* list = nullptr;
        UIPanel* panel = nullptr;
        std::vector<UISprite*> tiles;
        UILabel* label = nullptr;
    };
    // A clipped, scrolling list of tiles with a label, the shape of the level chooser.
    Scene makeList() {
        Scene s;
        s.list = GameObject::create("List", &root->gameObject());
        s.panel = s.list->addComponent<UIPanel>();
        s.panel->setClipping(true);
        s.panel->setClipRegion(Rect{-150, -150, 300, 300});
        for (int i = 0; i < 12; ++i) {
            GameObject* tile = GameObject::create("Tile" + std::to_string(i), s.list);
            tile->transform().setLocalPosition(Vec3{-90.0f + 60.0f * static_cast<float>(i % 4), 120.0f - 80.0f * static_cast<float>(i / 4), 0});
            auto* sprite = tile->addComponent<UISprite>("UI_White");
            sprite->setSize({50, 50});
            s.tiles.push_back(sprite);
        }
        GameObject* text = GameObject::create("Count", &s.tiles[5]->gameObject());
        s.label = text->addComponent<UILabel>("12", 20);
        s.label->setDepth(2);
        return s;
    }
    // The panel's triangles, corner by corner.
    static std::vector<Vertex> corners(const UIPanel& panel) { return panel.geometry().vertices(); }
    // The same panel built from nothing kept: every widget is asked for its pieces again.
    std::vector<Vertex> builtAnew(UIPanel& panel) {
        std::vector<UIWidget*> widgets;
        panel.gameObject().getComponentsInChildren(widgets);
        for (UIWidget* w : widgets) w->markChanged();
        panel.markDirty();
        frame();
        return corners(panel);
    }
    static void expectSame(const std::vector<Vertex>& kept, const std::vector<Vertex>& anew) {
        ASSERT_EQ(kept.size(), anew.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_NEAR(kept[i].position.x, anew[i].position.x, 1e-3f) << "corner " << i;
            EXPECT_NEAR(kept[i].position.y, anew[i].position.y, 1e-3f) << "corner " << i;
            EXPECT_NEAR(kept[i].uv.x, anew[i].uv.x, 1e-4f) << "corner " << i;
            EXPECT_NEAR(kept[i].uv.y, anew[i].uv.y, 1e-4f) << "corner " << i;
            EXPECT_EQ(kept[i].color, anew[i].color) << "corner " << i;
        }
    }
};

TEST_F(RetainedDrawing, WhatAPanelPlacesFromKeptPiecesIsWhatBuildingAnewGives) {
    struct Change {
        const char* name;
        void (*apply)(Scene&);
    };
    const Change changes[] = {
        {"a tile slides", [](Scene& s) { s.tiles[1]->transform().setLocalPosition(Vec3{-25, 118, 0}); }},
        {"a tile turns", [](Scene& s) { s.tiles[2]->transform().setLocalEulerAngles(Vec3{0, 0, 30}); }},
        {"a tile grows", [](Scene& s) { s.tiles[3]->transform().setLocalScale(Vec3{1.4f}); }},
        {"a tile shrinks to nothing", [](Scene& s) { s.tiles[4]->transform().setLocalScale(Vec3{0.0f}); }},
        {"and grows back", [](Scene& s) { s.tiles[4]->transform().setLocalScale(Vec3{0.8f}); }},
        {"the whole list turns", [](Scene& s) { s.list->transform().setLocalEulerAngles(Vec3{0, 0, 10}); }},
        {"a row turns inside the window", [](Scene& s) { s.tiles[9]->transform().setLocalEulerAngles(Vec3{0, 0, 20}); }},
        {"a tile slides half out of the window", [](Scene& s) { s.tiles[0]->transform().setLocalPosition(Vec3{-150, 120, 0}); }},
        {"the list scrolls, cutting a row", [](Scene& s) {
             s.list->transform().setLocalPosition(Vec3{0, 35, 0});
             s.panel->setClipOffset(Vec2{0, -35});
         }},
        {"the list scrolls a row wholly out and back", [](Scene& s) {
             s.panel->setClipOffset(Vec2{0, -400});
             s.panel->setClipOffset(Vec2{0, 0});
         }},
        {"the label's text changes", [](Scene& s) { s.label->setText("123"); }},
        {"a tile fades", [](Scene& s) { s.tiles[6]->setAlpha(0.4f); }},
        {"a tile is switched off", [](Scene& s) { s.tiles[7]->gameObject().setActive(false); }},
        {"the clip goes", [](Scene& s) { s.panel->setClipping(false); }},
    };
    Scene s = makeList();
    frame();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply(s);
        frame();
        const std::vector<Vertex> kept = corners(*s.panel);
        expectSame(kept, builtAnew(*s.panel));
    }
}

TEST_F(RetainedDrawing, AnUnchangedFrameBuildsNothingAndAMoveAsksNoWidgetForItsPieces) {
    GameObject* window = GameObject::create("Window", &root->gameObject());
    auto* panel = window->addComponent<UIPanel>();
    std::vector<CountingSquare*> squares;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = GameObject::create("Square" + std::to_string(i), window);
        o->transform().setLocalPosition(Vec3{-60.0f + 60.0f * static_cast<float>(i), 0, 0});
        squares.push_back(o->addComponent<CountingSquare>());
        squares.back()->setSize({40, 40});
    }
    frame();
    const std::uint64_t builds = panel->rebuildCount();
    frame(5);
    EXPECT_EQ(panel->rebuildCount(), builds);
    for (const CountingSquare* q : squares) EXPECT_EQ(q->fills, 1);

    // Moved or turned, a square is placed again from what it built; changed, it builds again.
    squares[0]->transform().setLocalPosition(Vec3{-70, 10, 0});
    squares[1]->transform().setLocalEulerAngles(Vec3{0, 0, 45});
    frame();
    EXPECT_EQ(panel->rebuildCount(), builds + 1);
    for (const CountingSquare* q : squares) EXPECT_EQ(q->fills, 1);
    squares[2]->setColor(Color::rgba(1, 0, 0, 1));
    frame();
    EXPECT_EQ(squares[2]->fills, 2);
    EXPECT_EQ(squares[0]->fills, 1);
    EXPECT_EQ(squares[1]->fills, 1);
    EXPECT_EQ(panel->geometry().vertices()[8].color, Color::rgba(1, 0, 0, 1));
}

TEST_F(RetainedDrawing, APutUnderAnotherPanelWidgetDrawsThereAndFadesWithItsNewParents) {
    GameObject* left = GameObject::create("Left", &root->gameObject());
    auto* leftPanel = left->addComponent<UIPanel>();
    GameObject* right = GameObject::create("Right", &root->gameObject());
    auto* rightPanel = right->addComponent<UIPanel>();
    rightPanel->setDepth(1);
    auto* faded = right->addComponent<UISprite>("UI_White");
    faded->setAlpha(0.5f);
    GameObject* inner = GameObject::create("Inner", right);
    auto* innerPanel = inner->addComponent<UIPanel>();
    innerPanel->setDepth(2);
    GameObject* o = GameObject::create("Square", left);
    auto* square = o->addComponent<CountingSquare>();
    frame();
    EXPECT_EQ(square->panel(), leftPanel);
    EXPECT_EQ(leftPanel->geometry().pieceCount(), 1u);
    EXPECT_FLOAT_EQ(innerPanel->finalAlpha(), 0.5f);
    EXPECT_EQ(innerPanel->parentPanel(), rightPanel);
    EXPECT_EQ(innerPanel->root(), root);

    // Reparented (and marked, so its new panel takes it in), the square's panel is the inner one: it
    // draws there, and the left panel, finding it no longer below, drops it by itself.
    o->setParent(inner, false);
    square->markChanged();
    frame();
    EXPECT_EQ(square->panel(), innerPanel);
    EXPECT_EQ(leftPanel->geometry().pieceCount(), 0u);
    EXPECT_EQ(innerPanel->geometry().pieceCount(), 1u);

    // The inner panel moved under the left one: its parent panel and alpha follow.
    inner->setParent(left, false);
    EXPECT_EQ(innerPanel->parentPanel(), leftPanel);
    EXPECT_FLOAT_EQ(innerPanel->finalAlpha(), 1.0f);
    // A panel switched off above is passed over (up to the root's own), one switched on again found.
    leftPanel->setEnabled(false);
    EXPECT_EQ(innerPanel->parentPanel(), root->panel());
    EXPECT_EQ(square->panel(), innerPanel);
    innerPanel->setEnabled(false);
    EXPECT_EQ(square->panel(), root->panel());
    leftPanel->setEnabled(true);
    EXPECT_EQ(square->panel(), leftPanel);
}

TEST_F(RetainedDrawing, KindBitsTellWidgetsPanelsAndRootsApart) {
    GameObject* o = GameObject::create("Thing", &root->gameObject());
    auto* panel = o->addComponent<UIPanel>();
    auto* sprite = o->addComponent<UISprite>("UI_White");
    auto* collider = o->addComponent<UIBoxCollider>();
    EXPECT_EQ(ui_hierarchy::panelIn(*panel), panel);
    EXPECT_EQ(ui_hierarchy::widgetIn(*panel), nullptr);
    EXPECT_EQ(ui_hierarchy::widgetIn(*sprite), sprite);
    EXPECT_EQ(ui_hierarchy::panelIn(*sprite), nullptr);
    EXPECT_EQ(ui_hierarchy::rootIn(*root), root);
    EXPECT_EQ(ui_hierarchy::widgetIn(*collider), nullptr);
    EXPECT_EQ(ui_hierarchy::panelIn(*collider), nullptr);
    EXPECT_EQ(ui_hierarchy::rootIn(*collider), nullptr);
}

}  // namespace
}  // namespace vt
