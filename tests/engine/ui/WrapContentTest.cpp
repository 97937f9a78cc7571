#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/ui/UIMultiRowWrapContent.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWrapContent.h"
#include "tests/engine/ui/UITestFixture.h"

namespace vt {
namespace {

// A vertical scroll view whose clip window is 200 wide and 400 tall around the panel's origin, with
// a "Grid" of views whose first row sits 50 below the window's top edge.
class WrapTest : public UITestFixture {
protected:
    template <class List>
    List* makeList(int views, UIScrollMovement movement = UIScrollMovement::Vertical) {
        GameObject* view = GameObject::create("Ball", &root->gameObject());
        panel = view->addComponent<UIPanel>();
        panel->setClipping(true);
        const bool across = movement == UIScrollMovement::Horizontal;
        panel->setClipRegion(across ? Rect{-200, -100, 400, 200} : Rect{-100, -200, 200, 400});
        scroll = view->addComponent<UIScrollView>();
        scroll->movement = movement;
        GameObject* grid = GameObject::create("Grid", view);
        grid->transform().setLocalPosition(across ? Vec3{-150, 0, 0} : Vec3{0, 150, 0});
        for (int i = 0; i < views; ++i) {
            GameObject* item = GameObject::create(std::to_string(i), grid);
            item->addComponent<UISprite>("UI_RoundedRect")->setSize({90, 90});
            item->addComponent<UIBoxCollider>();
            item->addComponent<UIButton>()->addOnClick([this] { ++clicks; });
        }
        auto* list = grid->addComponent<List>();
        list->itemSize = 100.0f;
        list->onInitializeItem = [this](GameObject* v, int index, int real) {
            shown[v] = real;
            seen.insert(real);
            indexOf[v] = index;
        };
        wrap = list;
        return list;
    }

    // Every view's real index, as the set-up callback last told it, sorted.
    std::vector<int> shownIndices() const {
        std::vector<int> out;
        for (const auto& [v, real] : shown) out.push_back(real);
        std::sort(out.begin(), out.end());
        return out;
    }

    UIPanel* panel = nullptr;
    UIScrollView* scroll = nullptr;
    UIWrapContent* wrap = nullptr;
    std::map<GameObject*, int> shown;
    std::map<GameObject*, int> indexOf;
    std::set<int> seen;
    int clicks = 0;
};

TEST_F(WrapTest, ThirtyEightEntriesScrollThroughSixViews) {
    auto* list = makeList<UIWrapContent>(6);
    list->minIndex = -37;
    list->maxIndex = 0;
    frame();
    EXPECT_EQ(shownIndices(), (std::vector<int>{-5, -4, -3, -2, -1, 0}));
    for (const auto& [v, index] : indexOf) EXPECT_EQ(v->name(), std::to_string(index));

    // Scroll the content up a quarter item per frame, far past the end of the list.
    for (int step = 0; step < 40 * 4; ++step) {
        scroll->moveRelative({0.0f, 25.0f});
        frame();
        const std::vector<int> now = shownIndices();
        ASSERT_EQ(now.size(), 6u);
        // Six different entries, side by side, within the list.
        for (std::size_t i = 1; i < now.size(); ++i) ASSERT_EQ(now[i], now[i - 1] + 1) << "step " << step;
        ASSERT_GE(now.front(), -37);
        ASSERT_LE(now.back(), 0);
        // Each view stands where its entry belongs, and each entry inside the window has a view.
        for (const auto& [v, real] : shown) {
            ASSERT_EQ(list->realIndexOf(v->transform()), real);
            ASSERT_FLOAT_EQ(v->transform().localPosition().y, static_cast<float>(real) * 100.0f);
        }
        const Rect window = panel->clipRect();  // in the panel's space; the grid sits 150 higher
        for (int real = -37; real <= 0; ++real) {
            const float y = static_cast<float>(real) * 100.0f + 150.0f;
            const bool inWindow = y + 45.0f > window.y && y - 45.0f < window.y + window.height;
            if (inWindow) {
                ASSERT_EQ(std::count(now.begin(), now.end(), real), 1) << "entry " << real << " step " << step;
            }
        }
    }
    // Every entry has been shown, and no more than those.
    EXPECT_EQ(seen.size(), 38u);
    EXPECT_EQ(*seen.begin(), -37);
    EXPECT_EQ(*seen.rbegin(), 0);
    EXPECT_EQ(shownIndices(), (std::vector<int>{-37, -36, -35, -34, -33, -32}));
    // Past the end the view springs back until the last entry sits at the bottom of the window.
    EXPECT_TRUE(scroll->restrictWithinPanel);
    frame(120);
    const Rect content = scroll->contentBounds();
    const Rect clip = panel->clipRect();
    EXPECT_NEAR(content.y, clip.y, 0.6f);

    // Back to the start: the views show the first entries again.
    scroll->resetPosition();
    frame();
    EXPECT_EQ(shownIndices(), (std::vector<int>{-5, -4, -3, -2, -1, 0}));
}

TEST_F(WrapTest, AHorizontalListCountsUpwardsToTheRight) {
    auto* list = makeList<UIWrapContent>(6, UIScrollMovement::Horizontal);
    list->minIndex = 0;
    list->maxIndex = 45;
    frame();
    EXPECT_EQ(shownIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    for (int step = 0; step < 50 * 2; ++step) {
        scroll->moveRelative({-50.0f, 0.0f});
        frame();
    }
    EXPECT_EQ(seen.size(), 46u);
    EXPECT_EQ(shownIndices(), (std::vector<int>{40, 41, 42, 43, 44, 45}));
}

TEST_F(WrapTest, DraggingAListScrollsItAndTheButtonUnderTheFingerDoesNotClick) {
    auto* list = makeList<UIWrapContent>(6);
    list->minIndex = -37;
    list->maxIndex = 0;
    frame();
    const float before = scroll->transform().localPosition().y;
    // Pressed on the view at y = 50, dragged up by 120.
    finger(T::TouchDown, {0, 50});
    frame();
    for (int i = 1; i <= 6; ++i) {
        finger(T::TouchMove, {0, 50.0f + 20.0f * static_cast<float>(i)});
        frame();
        EXPECT_NEAR(scroll->transform().localPosition().y - before, 20.0f * static_cast<float>(i), 0.5f);
    }
    finger(T::TouchUp, {0, 170});
    frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->isDragging());
    // A plain tap on a view still clicks it.
    scroll->resetPosition();
    frame(60);
    tap({0, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WrapTest, TheMultiRowVariantMovesWholeRowsAndNumbersEntriesAlongThem) {
    auto* list = makeList<UIMultiRowWrapContent>(12);
    list->itemWidth = 100.0f;
    list->rowNum = 3;
    list->minIndex = 1;
    list->maxIndex = 38;
    frame();
    // Rows of three: x = -100, 0, 100, y = 0, -100, ...
    EXPECT_EQ(shownIndices(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    for (const auto& [v, real] : shown) {
        const int i = std::stoi(v->name());
        EXPECT_FLOAT_EQ(v->transform().localPosition().x, static_cast<float>(i % 3) * 100.0f - 100.0f);
        EXPECT_FLOAT_EQ(v->transform().localPosition().y, -static_cast<float>(i / 3) * 100.0f);
        EXPECT_EQ(real, i + 1);
    }
    for (int step = 0; step < 16 * 4; ++step) {
        scroll->moveRelative({0.0f, 25.0f});
        frame();
        const std::vector<int> now = shownIndices();
        ASSERT_EQ(std::set<int>(now.begin(), now.end()).size(), 12u) << "step " << step;
        for (const auto& [v, real] : shown) {
            // A view keeps its column; its row moves as one, so its number keeps its place in the row.
            const int column = std::stoi(v->name()) % 3;
            ASSERT_FLOAT_EQ(v->transform().localPosition().x, static_cast<float>(column) * 100.0f - 100.0f);
            ASSERT_EQ((real - 1) % 3, column);
        }
    }
    // 38 entries take 13 rows; the last row's third view stands for a 39th entry the game hides.
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 39);
    EXPECT_EQ(shownIndices().back(), 39);
    EXPECT_EQ(shownIndices().front(), 28);
}

}  // namespace
}  // namespace vt
