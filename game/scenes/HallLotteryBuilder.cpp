/*
 * Builds two windows under the UI root: the lottery window, with its prize wheel, spin controls,
 * strip of choosable prizes and hidden reward panel, and a separate dialog for getting more
 * lottery tickets. build lays out the header and buttons itself and leaves the wheel, the strip
 * and the reward panel to helpers that each take the window as parent. Nothing is returned, so the
 * node names are the handle by which other code can reach the widgets. Texts such as "X0" and
 * pictures such as "Shop_Ball_1" are only starting values.
 */
#include "game/scenes/HallLotteryBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWrapContent.h"
#include "game/foundation/GameDate.h"
#include "game/hall/KeepUpright.h"
#include "game/hall/LotteryChooseItem.h"
#include "game/scenes/HallArt.h"
#include "game/scenes/HallWidgets.h"
#include "game/scenes/ShopArt.h"

using vt::Color;
using vt::GameObject;
using vt::Rect;
using vt::Vec2;
using vt::Vec3;
using W = HallWidgets;

namespace {

constexpr Color kText = Color::rgba(1.0f, 0.97f, 0.9f, 1.0f);
constexpr Color kDim = Color::rgba(0.85f, 0.8f, 1.0f, 0.85f);
constexpr float kDegrees = 3.14159265f / 180.0f;
// Spans x from -200 to 200 and y from -338 to -246, so its middle is y = -292. The frame, the drag
// pad and the tiles are all placed from this rectangle.
constexpr Rect kChoiceClip{-200.0f, -338.0f, 400.0f, 92.0f};
// Only this many tiles are made, however long the list is. Together they must cover the clip with
// one to spare, or a gap would show while scrolling.
constexpr int kChoiceViews = 6;

// The wheel's titles are the hall's gold, outlined so they stand out on its lights.
vt::UILabel* goldTitle(GameObject* parent, const char* name, std::string text, int size, Vec2 at) {
    vt::UILabel* l = W::goldTitle(parent, name, std::move(text), size, at);
    l->setEffect(vt::UILabelEffect::Outline, Color::rgba(0.35f, 0.12f, 0.0f, 1.0f), Vec2{1.5f, 1.5f});
    return l;
}

// Sector k's place on the wheel: clockwise from the top by 45 k degrees.
Vec2 onWheel(int sector, float radius) {
    // Angles run anticlockwise from the right, so the sector's turn is taken away from 90. Sector
    // 0 gives 90 degrees, the top; sector 2 gives 0, the right; sector 4 gives -90, the bottom.
    const float a = (90.0f - 45.0f * static_cast<float>(sector)) * kDegrees;
    return Vec2{std::cos(a), std::sin(a)} * radius;
}

// Sectors 1, 3, 5 and 7 fall through to the ticket picture. Sector 6 is never asked for, since
// buildWheel gives it a ball instead.
std::string_view sectorIcon(int sector) {
    switch (sector) {
        case 0:
        case 4: return ShopArt::kHint;
        case 2: return ShopArt::kLotteryTicket;
        default: return "InGame_Ticket";
    }
}

// The clip is made on the first call and shared afterwards. Its 25 keys lie 0.2 seconds apart and
// end at 4.8 seconds: even keys are at 0 degrees, odd keys swing to 14 up to key 17 (3.4 seconds),
// and the last three swings, keys 19, 21 and 23, reach only 6. Key 24 is even, so the clip ends at
// rest.
std::shared_ptr<const vt::AnimationClip> pointerTick() {
    static const std::shared_ptr<const vt::AnimationClip> clip = [] {
        auto c = std::make_shared<vt::AnimationClip>("PointerTick");
        c->interpolation = vt::Interpolation::Smooth;
        for (int i = 0; i <= 24; ++i) {
            const float t = static_cast<float>(i) * 0.2f;
            c->rotationKey(t, Vec3{0.0f, 0.0f, i % 2 == 0 ? 0.0f : (i < 18 ? 14.0f : 6.0f)});
        }
        return c;
    }();
    return clip;
}

// Glow, rim, bulbs and pointer are children of the window, and only "Center" holds the face and
// the prizes, so turning that one node leaves the rest still. Glow and rim are larger than the
// face and lie behind it, showing 60 and 22 units past its edge.
void buildWheel(GameObject* window) {
    const Vec2 at{0.0f, HallLotteryBuilder::kWheelY};
    const float size = HallLotteryBuilder::kWheelSize;
    W::sprite(window, "Glow", HallArt::kGiftBgNormal, at, Vec2{size + 120.0f, size + 120.0f}, W::kFrameDepth)->setSliced(false);
    W::sprite(window, "Rim", ShopArt::kWheelRim, at, Vec2{size + 44.0f, size + 44.0f}, W::kFrameDepth + 1)->setSliced(false);
    // The turning part: the sectors and what each pays turn with it.
    GameObject* wheel = W::node("Center", window, at);
    W::sprite(wheel, "Face", ShopArt::kWheel, Vec2{0.0f}, Vec2{size, size}, W::kFrameDepth + 2)->setSliced(false);
    for (int k = 0; k < 8; ++k) {
        GameObject* sector = W::node("Sector" + std::to_string(k), wheel, onWheel(k, size * 0.33f));
        // Each prize rides round at its sector but stays upright on the screen, so the lower half of
        // the wheel reads as easily as the upper, and the prize under the pointer reads upright too.
        sector->addComponent<KeepUpright>();
        // Sector 6 pays a ball, so it has a picture named "Item6Icon" with a light behind it and
        // no count label. Code that fills in the counts has to pass over it; the percent label
        // below is there for all eight sectors.
        if (k == 6) {
            W::sprite(sector, "Item6Icon", "Shop_Ball_1", Vec2{0.0f, 6.0f}, Vec2{58.0f, 58.0f}, W::kButtonDepth)->setSliced(false);
            W::sprite(sector, "Star", ShopArt::kStoreLight, Vec2{0.0f, 6.0f}, Vec2{84.0f, 84.0f}, W::kButtonDepth - 1)
                ->setSliced(false);
        } else {
            W::sprite(sector, "Icon", sectorIcon(k), Vec2{0.0f, 14.0f}, Vec2{40.0f, k == 2 ? 30.0f : 40.0f}, W::kButtonDepth)
                ->setSliced(false);
            vt::UILabel* count = W::label(sector, "Item" + std::to_string(k) + "count", "X0", 20, Vec2{0.0f, -16.0f}, Color::white());
            count->setEffect(vt::UILabelEffect::Outline, Color::rgba(0.15f, 0.0f, 0.1f, 0.9f), Vec2{1.5f, 1.5f});
        }
        // Empty at first, so the chances stay unseen until a text is set.
        vt::UILabel* percent = W::label(sector, "Item" + std::to_string(k) + "percent", "", 15, Vec2{0.0f, -44.0f},
                                        Color::rgba(1.0f, 1.0f, 0.8f, 1.0f), W::kTextDepth + 2);
        percent->setEffect(vt::UILabelEffect::Outline, Color::rgba(0.0f, 0.0f, 0.0f, 0.9f), Vec2{1.5f, 1.5f});
    }
    // Two rings of bulbs that take turns.
    for (const bool red : {true, false}) {
        GameObject* ring = W::node(red ? "RedContainer" : "YellowContainer", window, at);
        for (int i = 0; i < 12; ++i) {
            // Twelve bulbs stand 30 degrees apart, and the yellow ring is turned by half a step:
            // red at 0, 30, 60, yellow at 15, 45, 75. The bulbs never overlap in angle, and their
            // middles lie 12 units past the face, within the rim's 22.
            const float a = (static_cast<float>(i) * 30.0f + (red ? 0.0f : 15.0f)) * kDegrees;
            W::sprite(ring, "Bulb" + std::to_string(i), red ? ShopArt::kBulbRed : ShopArt::kBulbYellow,
                      Vec2{std::cos(a), std::sin(a)} * (size * 0.5f + 12.0f), Vec2{22.0f, 22.0f}, W::kButtonDepth + 2)
                ->setSliced(false);
        }
        // Red starts lit and yellow off, so just one ring shows at first.
        ring->setActive(red);
    }
    // Stands at the top of the wheel, where sector 0 is while the wheel is unturned.
    vt::UISprite* pointer = W::sprite(window, "Pointer", ShopArt::kPointer, at + Vec2{0.0f, size * 0.5f + 6.0f},
                                      Vec2{48.0f, 64.0f}, W::kTextDepth + 3);
    pointer->setSliced(false);
    pointer->transform().setLocalEulerAngles(Vec3{0.0f, 0.0f, 180.0f});
    pointer->gameObject().addComponent<vt::Animation>()->addClip(pointerTick());
}

// Lays out the strip of prizes as a short row of tiles that is reused along the whole list. The
// drag pad, the grid and the wrapping must agree on the tile step, so all of them use kChoiceSize.
void buildChoices(GameObject* window) {
    W::label(window, "ChooseCaption", "CHOOSE YOUR PRIZE", 17, Vec2{0.0f, -226.0f}, HallArt::kGold);
    W::sprite(window, "ChoiceFrame", HallArt::kPanel, Vec2{0.0f, kChoiceClip.y + kChoiceClip.height * 0.5f},
              Vec2{kChoiceClip.width + 24.0f, kChoiceClip.height + 16.0f}, W::kFrameDepth);
    GameObject* view = W::scrollArea(window, "ChoiceView", 21, kChoiceClip, vt::UIScrollMovement::Horizontal);
    // The drag pad is as wide as the whole list.
    const float width = HallLotteryBuilder::kChoiceSize * static_cast<float>(GameDate::lotteryChoiceCount);
    // The pad's left edge meets the clip's left edge, so its middle is half the list's width
    // further right and the rest runs out of sight beyond the right edge.
    W::dragArea(view, Vec2{kChoiceClip.x + width * 0.5f, kChoiceClip.y + kChoiceClip.height * 0.5f},
                Vec2{width, kChoiceClip.height});
    const float step = HallLotteryBuilder::kChoiceSize;
    // Tiles are placed by their middles, so the grid starts half a step in and tile 0 begins
    // exactly at the clip's left edge.
    GameObject* grid = W::node("Grid", view, Vec2{kChoiceClip.x + step * 0.5f, kChoiceClip.y + kChoiceClip.height * 0.5f});
    for (int i = 0; i < kChoiceViews; ++i) {
        vt::UIButton* tile = W::button(grid, std::to_string(i), ShopArt::kRow, Vec2{step * static_cast<float>(i), 0.0f},
                                       Vec2{step - 8.0f, step - 8.0f});
        GameObject* o = &tile->gameObject();
        W::sprite(o, "Light", ShopArt::kStoreLight, Vec2{0.0f}, Vec2{step, step}, W::kButtonDepth + 1)->setSliced(false);
        W::sprite(o, "Skin", "Shop_Ball_1", Vec2{0.0f}, Vec2{56.0f, 56.0f}, W::kButtonDepth + 2)->setSliced(false);
        W::sprite(o, "Owned", ShopArt::kCheck, Vec2{24.0f, -24.0f}, Vec2{22.0f, 22.0f}, W::kTextDepth);
        W::sprite(o, "Choosed", ShopArt::kChosenFrame, Vec2{0.0f}, Vec2{step - 4.0f, step - 4.0f}, W::kTextDepth + 1);
        o->addComponent<LotteryChooseItem>();
    }
    auto* wrap = grid->addComponent<vt::UIWrapContent>();
    // The item size has to equal the spacing used for the tiles above, or a tile that is moved
    // round would land out of line. The index range runs from 0 to the last choice, not to the
    // last of the six tiles.
    wrap->itemSize = step;
    wrap->minIndex = 0;
    wrap->maxIndex = GameDate::lotteryChoiceCount - 1;
    wrap->cullContent = true;
}

// The panel's depth of 26 puts it over the window (20) and the prize strip (21), and its backdrop
// dims both. The panel and each prize holder in it start off, so showing a win takes turning on
// the panel and the holder that fits.
void buildRewardPanel(GameObject* window) {
    GameObject* reward = W::node("RewardPanel", window);
    reward->addComponent<vt::UIPanel>()->setDepth(26);
    W::backdrop(reward, vt::SpriteAtlas::kWhite, Color::rgba(0.0f, 0.0f, 0.0f, 0.55f));
    GameObject* f = W::frame(reward, Vec2{0.0f, 40.0f}, Vec2{360.0f, 320.0f});
    W::sprite(f, "Rays", ShopArt::kRays, Vec2{0.0f, 0.0f}, Vec2{300.0f, 300.0f}, W::kFrameDepth + 1)->setSliced(false);
    goldTitle(f, "Title", "YOU WIN!", 38, Vec2{0.0f, 112.0f});
    const struct {
        const char* name;
        std::string_view icon;
    } prizes[] = {{"Hint", ShopArt::kHint}, {"Lottery", ShopArt::kLotteryTicket}, {"Tickets", "InGame_Ticket"}};
    for (const auto& p : prizes) {
        GameObject* prize = W::node(p.name, f);
        // The lottery ticket is drawn wider than tall, 110 by 82, so it is not stretched into the
        // square used for the other two.
        W::sprite(prize, "Icon", p.icon, Vec2{0.0f, 10.0f}, Vec2{110.0f, p.icon == ShopArt::kLotteryTicket ? 82.0f : 110.0f},
                  W::kButtonDepth)->setSliced(false);
        goldTitle(prize, "count", "0 TICKETS", 28, Vec2{0.0f, -84.0f});
        prize->setActive(false);
    }
    GameObject* good = W::node("GoodItem", f);
    W::sprite(good, "info", "Shop_Ball_1", Vec2{0.0f, 4.0f}, Vec2{130.0f, 130.0f}, W::kButtonDepth)->setSliced(false);
    W::label(good, "Caption", "A NEW SKIN", 24, Vec2{0.0f, -90.0f}, kText);
    good->setActive(false);
    reward->setActive(false);
}

}  // namespace

void HallLotteryBuilder::build(GameObject* ui) {
    // Names the shop's pictures before the widgets below ask for them.
    ShopArt::registerSprites();
    GameObject* window = W::window(ui, "GameWindow_Lottery", 20);
    vt::UISprite* bg = W::backdrop(window, HallArt::kBackground, Color::white());
    bg->setDepth(-10);
    W::backButton(window, Vec2{-190.0f, 340.0f});
    goldTitle(window, "Title", "LUCKY WHEEL", 34, Vec2{-22.0f, 344.0f});
    W::sprite(window, "LotteryBack", HallArt::kPill, Vec2{150.0f, 300.0f}, Vec2{140.0f, 46.0f});
    W::sprite(window, "LotteryIcon", ShopArt::kLotteryTicket, Vec2{104.0f, 300.0f}, Vec2{42.0f, 32.0f}, W::kTextDepth);
    W::label(window, "TotalLottery", "0", 24, Vec2{152.0f, 300.0f}, HallArt::kGold);
    W::plusButton(window, Vec2{208.0f, 300.0f}, true);

    buildWheel(window);

    vt::UIButton* play = W::button(window, "PlayBtn", HallArt::kButtonGreen, Vec2{0.0f, -160.0f}, Vec2{200.0f, 76.0f});
    goldTitle(&play->gameObject(), "Caption", "SPIN", 32, Vec2{0.0f, 8.0f});
    W::label(&play->gameObject(), "Cost", "1 lottery ticket", 14, Vec2{0.0f, -22.0f}, kText);
    vt::UIButton* help = W::button(window, "HelpBtn", HallArt::kButtonBlue, Vec2{168.0f, -160.0f}, Vec2{64.0f, 64.0f});
    W::label(&help->gameObject(), "Caption", "%", 28, Vec2{0.0f}, kText);
    vt::UIButton* bulb = W::button(window, "BulbHelpBtn", HallArt::kButtonPurple, Vec2{-168.0f, -160.0f}, Vec2{64.0f, 64.0f});
    W::sprite(&bulb->gameObject(), "Icon", ShopArt::kBulbYellow, Vec2{0.0f}, Vec2{36.0f, 36.0f}, W::kTextDepth)->setSliced(false);
    GameObject* instruct = W::node("BulbInstruct", window, Vec2{0.0f, -94.0f});
    W::sprite(instruct, "Back", HallArt::kPill, Vec2{0.0f}, Vec2{430.0f, 56.0f}, W::kTextDepth + 4);
    vt::UILabel* how = W::label(instruct, "Text", "One lottery ticket per spin. Win hints, tickets,\nlottery tickets or the prize you choose below.",
                                14, Vec2{0.0f}, kText, W::kTextDepth + 5);
    how->setSpacing(0.0f, 3.0f);
    // The help text stays hidden until it is asked for; its depths, above kTextDepth, keep it in
    // front of the wheel's prizes.
    instruct->setActive(false);

    buildChoices(window);
    buildRewardPanel(window);

    // Lottery tickets: two for a video, thirty from the store.
    GameObject* buy = W::window(ui, "GameWindow_BuyLottery", 32);
    W::backdrop(buy, vt::SpriteAtlas::kWhite, Color::rgba(0.0f, 0.0f, 0.0f, 0.6f));
    GameObject* f = W::frame(buy, Vec2{0.0f}, Vec2{400.0f, 400.0f});
    W::buyDialogClips(f, false);
    goldTitle(f, "Title", "LOTTERY TICKETS", 28, Vec2{0.0f, 148.0f});
    W::sprite(f, "Icon", ShopArt::kLotteryTicket, Vec2{-36.0f, 90.0f}, Vec2{56.0f, 42.0f}, W::kTextDepth)->setSliced(false);
    W::label(f, "TotalLottery", "0", 30, Vec2{24.0f, 90.0f}, HallArt::kGold);
    vt::UIButton* ads = W::button(f, "WatchAdsBtn", HallArt::kButtonPurple, Vec2{0.0f, 4.0f}, Vec2{310.0f, 74.0f});
    W::sprite(&ads->gameObject(), "Icon", ShopArt::kVideo, Vec2{-108.0f, 0.0f}, Vec2{42.0f, 32.0f}, W::kTextDepth);
    W::label(&ads->gameObject(), "Caption", "WATCH A VIDEO", 20, Vec2{12.0f, 12.0f}, kText);
    W::label(&ads->gameObject(), "Reward", "+2", 22, Vec2{12.0f, -14.0f}, HallArt::kGold);
    vt::UIButton* normal = W::button(f, "BuyNormalBtn", HallArt::kButtonOrange, Vec2{0.0f, -92.0f}, Vec2{310.0f, 74.0f});
    W::label(&normal->gameObject(), "Caption", "30 LOTTERY TICKETS", 19, Vec2{0.0f, 12.0f}, kText);
    // Stands in the price's place until a real text is set.
    W::label(&normal->gameObject(), "info", "Loading", 22, Vec2{0.0f, -14.0f}, HallArt::kGold);
    // Tucked into the frame's top right corner: the frame reaches 200 from its middle, and the
    // button's edges come to 194 at the right and 200 at the top.
    vt::UIButton* back = W::button(f, "BackBtn", HallArt::kButtonRed, Vec2{166.0f, 172.0f}, Vec2{56.0f, 56.0f});
    W::label(&back->gameObject(), "X", "X", 26, Vec2{0.0f}, kText);
    W::pressEffect(&back->gameObject(), Vec2{70.0f, 70.0f});
    W::label(f, "Note", "Lottery tickets also come from the level gifts", 14, Vec2{0.0f, -160.0f}, kDim);
}
