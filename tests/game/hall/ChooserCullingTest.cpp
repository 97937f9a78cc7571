// The level chooser's culling keeps on exactly the entries within its margin of the window, as the
// list scrolls by small steps, jumps far and comes back, looking only at the entries at the edges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/hall/ChooserCulling.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(ChooserCulling, EntriesNearTheWindowAreOnAndTheRestOffWhereverTheListScrolls) {
    vt::Resources::setAssetsDir(VANTREL_ASSETS);
    vt::Engine engine;
    vt::UIRoot* root = vt::UIRoot::create();
    vt::GameObject* list = vt::GameObject::create("LevelChoose", &root->gameObject());
    auto* panel = list->addComponent<vt::UIPanel>();
    panel->setClipping(true);
    panel->setClipRegion(vt::Rect{-200, -250, 400, 500});
    vt::GameObject* grid = vt::GameObject::create("Grid", list);
    grid->transform().setLocalPosition(vt::Vec3{0, 200, 0});
    constexpr int kRows = 60;
    for (int i = 0; i < kRows * 3; ++i) {
        vt::GameObject* item = vt::GameObject::create("Lvl_" + std::to_string(i), grid);
        item->transform().setLocalPosition(vt::Vec3{-100.0f + 100.0f * static_cast<float>(i % 3), -90.0f * static_cast<float>(i / 3), 0});
        item->addComponent<vt::UISprite>("UI_White")->setSize({80, 80});
    }
    // A container whose children are no entries: the culling leaves them alone.
    vt::GameObject* effects = vt::GameObject::create("Effects", list);
    vt::GameObject* burst = vt::GameObject::create("RewardEffect", effects);
    burst->transform().setLocalPosition(vt::Vec3{0, -4000, 0});
    auto* culling = list->addComponent<ChooserCulling>();
    culling->setPanel(panel);
    culling->addContainer(grid, true);
    culling->addContainer(effects, false);

    const auto expectCulled = [&](float offset) {
        SCOPED_TRACE("clip offset " + std::to_string(offset));
        const vt::Rect clip = panel->clipRect();
        const float lo = clip.y - culling->margin;
        const float hi = clip.y + clip.height + culling->margin;
        const std::size_t n = grid->childCount();
        for (std::size_t i = 0; i < n; ++i) {
            const vt::GameObject* entry = grid->child(i);
            const float y = grid->transform().localPosition().y + entry->transform().localPosition().y;
            const bool near = y >= lo && y <= hi;
            const bool end = i == 0 || i + 1 == n;
            EXPECT_EQ(entry->activeSelf(), near || end) << entry->name();
        }
        EXPECT_TRUE(burst->activeSelf());
    };
    engine.frame(kFrame);
    expectCulled(0.0f);
    // Small steps down, a jump to the end, a jump back to the top, and steps either side of a row.
    std::vector<float> offsets;
    for (float o = 0.0f; o >= -700.0f; o -= 37.0f) offsets.push_back(o);
    for (const float o : {-5100.0f, -5000.0f, -200.0f, 0.0f, -45.0f, -44.0f, -46.0f, 300.0f, -2600.0f}) offsets.push_back(o);
    for (const float o : offsets) {
        panel->setClipOffset(vt::Vec2{0.0f, o});
        engine.frame(kFrame);
        expectCulled(o);
    }
    // Switched on again from outside while out of the window, an entry is put back off by a full pass.
    grid->child(100)->setActive(true);
    culling->refresh();
    expectCulled(-2600.0f);
}

}  // namespace
