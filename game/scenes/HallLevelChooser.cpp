/*
 * Builds the level-choosing window in three steps that must run in order on the same window: build
 * makes the header, the clipped list and its drag sheet, buildGrid fills the list with one tile
 * per level, and buildGifts lays the gift boxes over the tiles and sets up the culling. The later
 * steps find the earlier nodes by name, so "LevelChoose" and "Grid" have to match across them.
 * Tiles and boxes both take their place from cellPosition.
 */
#include "game/scenes/HallLevelChooser.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/foundation/GameDate.h"
#include "game/hall/ChooseLevelItem.h"
#include "game/hall/ChooserCulling.h"
#include "game/hall/DragRelay.h"
#include "game/hall/RewardItem.h"
#include "game/scenes/HallArt.h"
#include "game/scenes/HallWidgets.h"

using vt::Color;
using vt::GameObject;
using vt::Vec2;
using W = HallWidgets;

// Columns are centred on x = 0 and rows run downwards from kFirstRowY. Index 7 is row 1, column 2,
// so it lands at (0, 190 - 124) = (0, 66); index 4 ends the first row at (172, 190).
vt::Vec2 HallLevelChooser::cellPosition(int index) {
    const int row = index / kColumns, column = index % kColumns;
    return Vec2{(static_cast<float>(column) - (kColumns - 1) * 0.5f) * kCellWidth,
                kFirstRowY - static_cast<float>(row) * kCellHeight};
}

GameObject* HallLevelChooser::build(GameObject* ui) {
    GameObject* window = W::window(ui, "GameWindow_LevelChoose", 20);
    vt::UISprite* bg = W::backdrop(window, HallArt::kBackground, Color::white());
    bg->setDepth(-10);
    // The frame shares its middle with kClip (-372 + 323 = -49) and stands out 8 units at the
    // sides and 12 above and below. These numbers are written out, so a change to kClip must be
    // repeated here.
    W::sprite(window, "GridFrame", HallArt::kPanel, Vec2{0.0f, -49.0f}, Vec2{472.0f, 670.0f});

    W::goldTitle(window, "Title", "CRAZY LEVELS", 34, Vec2{24.0f, 352.0f});
    W::label(window, "Hint", "Open a level's gift for lottery tickets", 15, Vec2{24.0f, 318.0f},
             Color::rgba(0.8f, 0.9f, 1.0f, 0.85f));
    W::backButton(window, Vec2{-190.0f, 340.0f});

    // The scrolling grid: a clipping panel that fades in each time the chooser opens.
    GameObject* list = W::node("LevelChoose", window);
    auto* panel = list->addComponent<vt::UIPanel>();
    panel->setDepth(21);
    panel->setClipping(true);
    panel->setClipRegion(kClip);
    // Nearly clear from the start, so the list does not flash at full strength before its fade
    // begins.
    panel->setAlpha(0.01f);
    auto* scroll = list->addComponent<vt::UIScrollView>();
    scroll->movement = vt::UIScrollMovement::Vertical;
    // Drags between the tiles (and over the locked ones) scroll too: a still, clear sheet under the
    // list hands them to it.
    vt::UISprite* sheet = W::sprite(window, "DragSheet", vt::SpriteAtlas::kWhite,
                                    Vec2{kClip.x + kClip.width * 0.5f, kClip.y + kClip.height * 0.5f},
                                    Vec2{kClip.width, kClip.height}, 3, Color::clear());
    sheet->gameObject().addComponent<vt::UIBoxCollider>();
    sheet->gameObject().addComponent<DragRelay>()->setTarget(scroll);
    // The sheet was made after the list, so it is moved into the list's place among the window's
    // children. As a child of the window, not of the list, it stays put while the grid scrolls.
    sheet->gameObject().setSiblingIndex(list->siblingIndex());
    W::fadeInOnShow(list);
    return window;
}

void HallLevelChooser::buildGrid(GameObject* window) {
    GameObject* list = window->findChild("LevelChoose");
    GameObject* grid = W::node("Grid", list);
    for (int i = 0; i < GameDate::crazyModeLevelCount; ++i) {
        GameObject* item = W::node(std::string(ChooseLevelItem::kNamePrefix) + std::to_string(i), grid, cellPosition(i));
        // A tile starts out looking locked: the disabled face, the lock on and the star off.
        vt::UIButton* b = W::button(item, "LevelBtn", HallArt::kLevelDisable, Vec2{0.0f}, Vec2{kTileSize, kTileSize});
        b->target()->setSliced(false);
        GameObject* tile = &b->gameObject();
        vt::UILabel* count = W::label(tile, "count", std::to_string(i + 1), 28, Vec2{0.0f, 6.0f}, Color::white());
        count->setEffect(vt::UILabelEffect::Shadow, Color::rgba(0.0f, 0.0f, 0.1f, 0.7f), Vec2{1.5f, -2.0f});
        W::sprite(tile, "finished", HallArt::kLevelStar, Vec2{0.0f, -22.0f}, Vec2{22.0f, 22.0f}, W::kTextDepth)
            ->gameObject().setActive(false);
        W::sprite(tile, "lock", HallArt::kLock, Vec2{0.0f, -22.0f}, Vec2{18.0f, 18.0f}, W::kTextDepth, Color::rgba(1, 1, 1, 0.85f));
        item->addComponent<ChooseLevelItem>();
    }
}

void HallLevelChooser::buildGifts(GameObject* window) {
    GameObject* list = window->findChild("LevelChoose");
    // The boxes shake in a panel of their own over the grid, so the tiles are never built again for it.
    GameObject* gifts = W::node("Gifts", list);
    gifts->addComponent<vt::UIPanel>()->setDepth(22);
    std::array<int, GameDate::crazyModeLevelCount> onLevel{};
    const PrototypeManagerCenter* tables = PrototypeManagerCenter::instance;
    for (int n = 1; n <= GameDate::lotteryRewardCount; ++n) {
        // The box stands over the tile of the level that opens it, in the strip between the rows, so it
        // hides neither the tile's corner nor its number; boxes of one level stand side by side.
        int level = std::min(GameDate::crazyModeLevelCount - 1, (n - 1) * 3);
        // Rows are keyed from 0 and boxes from 1. Without the table or the row, the box keeps its
        // fallback place on every third level: box 1 on index 0, box 82 on index 243.
        if (tables && tables->_pLanguageInfoManager) {
            if (const P_LanguageInfoData* row = tables->_pLanguageInfoManager->GetItemByKeyForeach(n - 1)) {
                const int wanted = row->GetLevelToActive();
                // The table counts levels from 1: 25 becomes index 24, anything up to 1 becomes 0,
                // and a value past the end falls on the last level, so the index always fits
                // onLevel.
                level = wanted <= 1 ? 0 : std::min(wanted, GameDate::crazyModeLevelCount) - 1;
            }
        }
        const int beside = onLevel[static_cast<std::size_t>(level)]++;
        // The lift is 38 + 24 = 62, half the row height, so a box fills 44 to 80 above the tile's
        // middle, between this tile's top (38) and the next tile's bottom (86).
        const Vec2 at = cellPosition(level) + Vec2{-42.0f * static_cast<float>(beside), kTileSize * 0.5f + 24.0f};
        vt::UIButton* b = W::button(gifts, "Reward_" + std::to_string(n), HallArt::kGiftDisable, at, Vec2{36.0f, 36.0f});
        b->target()->setSliced(false);
        b->gameObject().getComponent<vt::UIBoxCollider>()->size = Vec2{40.0f, 40.0f};
        b->gameObject().addComponent<vt::Animation>()->addClip(W::giftShake());
        b->gameObject().addComponent<RewardItem>();
    }
    vt::UISprite* burst = W::sprite(gifts, "RewardEffect", HallArt::kBurst, Vec2{0.0f}, Vec2{84.0f, 84.0f}, W::kEffectDepth);
    burst->setSliced(false);
    auto* anim = burst->gameObject().addComponent<vt::Animation>();
    anim->addClip(W::burst());
    anim->playOnEnable = "Burst";
    burst->gameObject().setActive(false);

    // Only the rows near the window are on while the list scrolls.
    auto* culling = list->addComponent<ChooserCulling>();
    culling->setPanel(list->getComponent<vt::UIPanel>());
    culling->addContainer(list->findChild("Grid"), true);
    culling->addContainer(gifts, false);
}
