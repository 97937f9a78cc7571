/*
 * Builds the shop window with its three pages, and the buy, ball package and ball preview windows
 * that open over it. The file's helpers make the repeated pieces, such as ticket counters,
 * captioned buttons, list rows and tabs, and the two public builders place them. Texts, prices and
 * pictures set here are starting values: rows get a ShopBallItem or ShopSceneItem component, and
 * other parts are reached by object name. Where several states share one spot, most are built
 * together and the choice between them is made elsewhere.
 */
#include "game/scenes/HallShopBuilder.h"

#include <algorithm>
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
#include "game/hall/ShopBallItem.h"
#include "game/hall/ShopSceneItem.h"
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
constexpr Color kDim = Color::rgba(0.85f, 0.8f, 1.0f, 0.8f);
// The list window runs from x -226 to 226 and from y -255 up to 225, which leaves 6 on each side
// of the 440 wide rows.
constexpr Rect kListClip{-226.0f, -255.0f, 452.0f, 480.0f};
// The upper edge of kListClip, y 225, from which both grids and the drag pad hang. It repeats the
// clip's numbers, so the two have to change together.
constexpr float kListTop = -255.0f + 480.0f;

// The ticket counter with its "+": the pill, the icon, "ToTalTickets" and "PlusBtn".
void ticketCounter(GameObject* parent, Vec2 at, bool effect) {
    W::sprite(parent, "TicketsBack", HallArt::kPill, at, Vec2{180.0f, 46.0f});
    W::sprite(parent, "TicketIcon", HallArt::kTicket, at + Vec2{-66.0f, 0.0f}, Vec2{42.0f, 28.0f}, W::kTextDepth);
    vt::UILabel* total = W::label(parent, "ToTalTickets", "0", 24, at + Vec2{4.0f, 0.0f}, HallArt::kGold);
    // A fixed box from 44 left to 52 right of the counter's centre keeps the number between the
    // icon, which ends 45 to the left, and the plus.
    total->setOverflow(vt::UILabelOverflow::Box);
    total->setSize(Vec2{96.0f, 34.0f});
    W::plusButton(parent, at + Vec2{74.0f, 0.0f}, effect);
}

// A captioned button: "E" and "C" labels (one is emptied by language), and an optional icon.
GameObject* captionButton(GameObject* parent, const char* name, std::string_view face, Vec2 at, Vec2 size,
                          const char* english) {
    vt::UIButton* b = W::button(parent, name, face, at, size);
    GameObject* o = &b->gameObject();
    // Both labels take the same spot. Passing an empty english leaves the button blank for callers
    // that add captions of their own.
    W::label(o, "E", english, 20, Vec2{0.0f}, kText);
    W::label(o, "C", "", 20, Vec2{0.0f}, kText);
    return o;
}

// Buy, Equip and Equipped, one of which shows at a time.
void itemButtons(GameObject* item, Vec2 at) {
    // All three are built active on the same spot, so the row's component has to leave just one
    // showing. Equipped is a plain node with no button or collider, so it cannot be pressed.
    captionButton(item, "BuyBtn", HallArt::kButtonOrange, at, Vec2{124.0f, 54.0f}, "BUY");
    captionButton(item, "EquipBtn", HallArt::kButtonGreen, at, Vec2{124.0f, 54.0f}, "EQUIP");
    GameObject* equipped = W::node("Equipped", item, at);
    W::sprite(equipped, "Check", ShopArt::kCheck, Vec2{-42.0f, 0.0f}, Vec2{30.0f, 30.0f}, W::kTextDepth);
    W::label(equipped, "E", "EQUIPPED", 17, Vec2{12.0f, 0.0f}, Color::rgba(0.55f, 1.0f, 0.65f, 1.0f));
    W::label(equipped, "C", "", 17, Vec2{12.0f, 0.0f}, Color::rgba(0.55f, 1.0f, 0.65f, 1.0f));
}

void badge(GameObject* item, Vec2 at) {
    vt::UISprite* b = W::sprite(item, "Buff", ShopArt::kBadge, at, Vec2{64.0f, 28.0f}, W::kTextDepth - 1);
    W::label(&b->gameObject(), "percent", "", 16, Vec2{0.0f}, Color::white(), W::kTextDepth + 1);
}

// Builds one of the few row views that the shop reuses for all ball skins. The name and the y are
// those of the view, not of a skin: view 2 starts two row heights below the grid's origin. Skin,
// price and bonus are therefore only placeholders, and ShopBallItem is added last, when the
// children it works with exist.
void ballRow(GameObject* grid, int view) {
    GameObject* item = W::node(std::to_string(view), grid, Vec2{0.0f, -HallShopBuilder::kRowHeight * static_cast<float>(view)});
    W::sprite(item, "Bg", ShopArt::kRow, Vec2{0.0f}, Vec2{440.0f, HallShopBuilder::kRowHeight - 8.0f}, W::kFrameDepth);
    vt::UISprite* glow = W::sprite(item, "Glow", HallArt::kGiftBgDisable, Vec2{-168.0f, 0.0f}, Vec2{92.0f, 92.0f}, W::kFrameDepth + 1);
    glow->setSliced(false);
    vt::UISprite* skin = W::sprite(item, "Skin", "Shop_Ball_1", Vec2{-168.0f, 0.0f}, Vec2{70.0f, 70.0f}, W::kButtonDepth);
    skin->setSliced(false);
    // The button lies over the skin and has no picture of its own, so the skin itself is what the
    // player seems to press. It is 84 wide against the skin's 70.
    vt::UIButton* big = W::button(item, "ToBigBtn", ShopArt::kNothing, Vec2{-168.0f, 0.0f}, Vec2{84.0f, 84.0f});
    W::sprite(&big->gameObject(), "Icon", ShopArt::kMagnifier, Vec2{28.0f, -26.0f}, Vec2{24.0f, 24.0f}, W::kTextDepth);
    badge(item, Vec2{-52.0f, 18.0f});
    W::sprite(item, "Ticket", "InGame_Ticket", Vec2{-86.0f, -18.0f}, Vec2{34.0f, 34.0f}, W::kTextDepth);
    vt::UILabel* price = W::label(item, "Price", "0", 22, Vec2{-30.0f, -18.0f}, HallArt::kGold);
    price->setOverflow(vt::UILabelOverflow::Box);
    price->setSize(Vec2{80.0f, 30.0f});
    itemButtons(item, Vec2{140.0f, 0.0f});
    item->addComponent<ShopBallItem>();
}

// Unlike a ball row, this one belongs to a single scene for good, so its index gives the name and
// the caption: scene 0 reads SCENE 1.
void sceneRow(GameObject* grid, int scene) {
    const float h = HallShopBuilder::kSceneRowHeight;
    GameObject* item = W::node(std::to_string(scene), grid, Vec2{0.0f, -h * static_cast<float>(scene)});
    W::sprite(item, "Bg", ShopArt::kRow, Vec2{0.0f}, Vec2{440.0f, h - 8.0f}, W::kFrameDepth);
    vt::UISprite* pic = W::sprite(item, "Picture", "Shop_Scene_01", Vec2{-164.0f, 0.0f}, Vec2{90.0f, 90.0f}, W::kButtonDepth);
    pic->setSliced(false);
    vt::UIButton* big = W::button(item, "ToBigBtn", ShopArt::kNothing, Vec2{-164.0f, 0.0f}, Vec2{96.0f, 96.0f});
    W::sprite(&big->gameObject(), "Icon", ShopArt::kMagnifier, Vec2{32.0f, -30.0f}, Vec2{24.0f, 24.0f}, W::kTextDepth);
    W::label(item, "Name", "SCENE " + std::to_string(scene + 1), 20, Vec2{-56.0f, 22.0f}, kText);
    badge(item, Vec2{26.0f, 22.0f});
    W::sprite(item, "Ticket", "InGame_Ticket", Vec2{-86.0f, -20.0f}, Vec2{34.0f, 34.0f}, W::kTextDepth);
    vt::UILabel* price = W::label(item, "Price", "0", 22, Vec2{-30.0f, -20.0f}, HallArt::kGold);
    price->setOverflow(vt::UILabelOverflow::Box);
    price->setSize(Vec2{80.0f, 30.0f});
    // Cost lies across the ticket icon and the price on the same line, so either it or those two
    // can show, not both.
    W::label(item, "Cost", "Loading", 20, Vec2{-50.0f, -20.0f}, Color::rgba(0.55f, 1.0f, 0.65f, 1.0f));
    itemButtons(item, Vec2{140.0f, 0.0f});
    item->addComponent<ShopSceneItem>();
}

// A clipping, scrolling list area with a "Grid" under it.
GameObject* listArea(GameObject* content, int depth, float contentHeight) {
    GameObject* view = W::scrollArea(content, "ScrollView", depth, kListClip, vt::UIScrollMovement::Vertical);
    // The drag pad is as long as the whole list (it moves with the rows; the panel clips it to the
    // window).
    const float height = std::max(contentHeight, kListClip.height);
    // The pad hangs from the list's top and is never shorter than the window. A list 1000 high
    // gives a centre at y -275 and a pad from 225 down to -775; one only 300 high still gets 480,
    // so a drag below its last row works too.
    W::dragArea(view, Vec2{kListClip.x + kListClip.width * 0.5f, kListTop - height * 0.5f}, Vec2{kListClip.width, height});
    W::fadeInOnShow(view);
    return view;
}

std::shared_ptr<const vt::AnimationClip> gridSlide() {
    static const std::shared_ptr<const vt::AnimationClip> clip = [] {
        auto c = std::make_shared<vt::AnimationClip>("Grid");
        c->interpolation = vt::Interpolation::Smooth;
        c->relative = true;
        c->positionKey(0.0f, Vec3{0.0f, -40.0f, 0.0f}).positionKey(0.3f, Vec3{0.0f});
        return c;
    }();
    return clip;
}

// The visible face is the child "Sprite", so a tab can look chosen or not without touching the
// button. Tabs are 146 wide and stand 152 apart, which leaves a gap of 6.
void tab(GameObject* window, const char* name, float x, const char* caption, const char* sprite) {
    vt::UIButton* b = W::button(window, name, ShopArt::kNothing, Vec2{x, 272.0f}, Vec2{146.0f, 54.0f});
    W::sprite(&b->gameObject(), "Sprite", sprite, Vec2{0.0f}, Vec2{146.0f, 54.0f}, W::kButtonDepth + 1);
    W::label(&b->gameObject(), "E", caption, 21, Vec2{0.0f}, kText);
}

}  // namespace

void HallShopBuilder::buildShop(GameObject* ui) {
    // Both public builders register the sprites themselves, so neither depends on the other having
    // run first.
    ShopArt::registerSprites();
    GameObject* window = W::window(ui, "GameWindow_Shop", 20);
    vt::UISprite* bg = W::backdrop(window, HallArt::kBackground, Color::white());
    bg->setDepth(-10);
    W::goldTitle(window, "Title", "SHOP", 40, Vec2{-40.0f, 344.0f});
    W::backButton(window, Vec2{-190.0f, 340.0f});
    ticketCounter(window, Vec2{122.0f, 342.0f}, true);
    // The first tab starts with the chosen picture because the ball page is the one left active
    // below; the two pages built after it are switched off. Change the opening page and both have
    // to follow.
    tab(window, "BuyBallSkinModeBtn", -152.0f, "BALLS", "Shop_BuyModeBtnChoose");
    tab(window, "BuySceneSkinModeBtn", 0.0f, "SCENES", "Shop_BuySceneModeBtnUnChoose");
    tab(window, "UpgradeLevelModeBtn", 152.0f, "UPGRADE", "Shop_BuyModeBtnUnChoose");
    W::sprite(window, "ListFrame", HallArt::kPanel, Vec2{0.0f, kListClip.y + kListClip.height * 0.5f},
              Vec2{468.0f, kListClip.height + 16.0f}, W::kBackdropDepth + 1);

    // Balls: six views wrapped over the 38 skins.
    GameObject* balls = W::node("Ball", window);
    // The scroll height counts every skin, not just the few row views, or the drag pad would end
    // long before the list does.
    GameObject* ballView = listArea(balls, 21, kRowHeight * static_cast<float>(GameDate::ballSkinCount));
    // Rows are centred on their position, so the grid starts half a row below the list's top and
    // the first row's upper edge meets it.
    GameObject* ballGrid = W::node("Grid", ballView, Vec2{0.0f, kListTop - kRowHeight * 0.5f});
    for (int i = 0; i < kBallViews; ++i) ballRow(ballGrid, i);
    auto* wrap = ballGrid->addComponent<vt::UIWrapContent>();
    // Must equal the spacing ballRow() uses, or a wrapped row would land out of step with the
    // others.
    wrap->itemSize = kRowHeight;
    // Rows go down from the grid's origin, so indices run from 0 to negative: with 38 skins the
    // last one is -37. The skin number is the index with its sign turned.
    wrap->minIndex = -(GameDate::ballSkinCount - 1);
    wrap->maxIndex = 0;
    wrap->cullContent = true;
    W::label(balls, "Tip", "A ball's bonus adds to every round's tickets", 15, Vec2{0.0f, -300.0f}, kDim);

    // Scenes: eight fixed items.
    GameObject* scenes = W::node("Scene", window);
    GameObject* sceneView = listArea(scenes, 21, kSceneRowHeight * static_cast<float>(GameDate::sceneSkinCount));
    GameObject* sceneGrid = W::node("Grid", sceneView, Vec2{0.0f, kListTop - kSceneRowHeight * 0.5f});
    for (int i = 0; i < GameDate::sceneSkinCount; ++i) sceneRow(sceneGrid, i);
    sceneGrid->addComponent<vt::Animation>()->addClip(gridSlide());
    W::label(scenes, "Tip", "A scene's bonus adds balls to every lane round", 15, Vec2{0.0f, -300.0f}, kDim);
    // Switched off only after the whole page is built; the same goes for the upgrade page below.
    scenes->setActive(false);

    // The ball-count upgrade.
    GameObject* basic = W::node("Basic", window);
    W::sprite(basic, "Glow", HallArt::kGiftBgNormal, Vec2{0.0f, 120.0f}, Vec2{230.0f, 230.0f}, W::kFrameDepth + 1)
        ->setSliced(false);
    vt::UISprite* ball = W::sprite(basic, "BallIcon", "Shop_Ball_1", Vec2{0.0f, 120.0f}, Vec2{130.0f, 130.0f}, W::kButtonDepth);
    ball->setSliced(false);
    W::goldTitle(basic, "BallCountInfo", "X9", 46, Vec2{0.0f, 8.0f});
    W::label(basic, "Level", "LEVEL 1", 28, Vec2{0.0f, -40.0f}, kText);
    W::label(basic, "About", "Every lane round starts with more balls", 17, Vec2{0.0f, -78.0f}, kDim);
    vt::UIButton* up = W::button(basic, "UpgradeBtn", HallArt::kButtonGreen, Vec2{0.0f, -150.0f}, Vec2{250.0f, 78.0f});
    // Greys the button while its price is beyond the player's tickets (the shop shows it then).
    W::sprite(&up->gameObject(), "Unaffordable", HallArt::kButtonGrey, Vec2{0.0f}, Vec2{250.0f, 78.0f}, W::kButtonDepth + 1)
        ->gameObject().setActive(false);
    W::label(&up->gameObject(), "Caption", "UPGRADE", 24, Vec2{0.0f, 13.0f}, kText);
    W::sprite(&up->gameObject(), "Ticket", "InGame_Ticket", Vec2{-44.0f, -16.0f}, Vec2{30.0f, 30.0f}, W::kTextDepth);
    W::label(&up->gameObject(), "Cost", "5000", 20, Vec2{18.0f, -16.0f}, HallArt::kGold);
    // Stands exactly where the upgrade button does, as its replacement at the top level. Both are
    // built active, so one has to be hidden when the page is filled in.
    GameObject* max = W::node("Max", basic, Vec2{0.0f, -150.0f});
    W::goldTitle(max, "Caption", "MAX", 40, Vec2{0.0f});
    basic->setActive(false);

    // A scene skin shown large.
    GameObject* big = W::node("SceneBig", window);
    // A panel of its own at depth 24 lifts the large picture over the list panels at 21, while the
    // windows at 25 and above still cover it.
    big->addComponent<vt::UIPanel>()->setDepth(24);
    W::backdrop(big, vt::SpriteAtlas::kWhite, Color::rgba(0.03f, 0.0f, 0.06f, 0.92f));
    // Each scene gets its own hidden node, so showing one takes two switches: SceneBig and the
    // matching Scene_ node. The node counts from 0 and the picture from 1, so Scene_0 holds
    // Shop_Scene_01. The fixed "0" in the picture's name suits one-digit numbers only.
    for (int i = 0; i < GameDate::sceneSkinCount; ++i) {
        GameObject* scene = W::node("Scene_" + std::to_string(i), big);
        W::sprite(scene, "Frame", HallArt::kPanel, Vec2{0.0f, 30.0f}, Vec2{420.0f, 470.0f}, W::kFrameDepth);
        vt::UISprite* pic = W::sprite(scene, "Picture", "Shop_Scene_0" + std::to_string(i + 1), Vec2{0.0f, 50.0f},
                                      Vec2{360.0f, 360.0f}, W::kButtonDepth);
        pic->setSliced(false);
        W::goldTitle(scene, "Caption", "SCENE " + std::to_string(i + 1), 30, Vec2{0.0f, -170.0f});
        scene->setActive(false);
    }
    // Belongs to SceneBig and not to a scene, so one button serves them all.
    vt::UIButton* small = W::button(big, "ToSmallBtn", HallArt::kButtonRed, Vec2{0.0f, -290.0f}, Vec2{200.0f, 64.0f});
    W::label(&small->gameObject(), "Caption", "BACK", 24, Vec2{0.0f}, kText);
    big->setActive(false);
}

// The three windows are independent blocks. The buy dialog is at depth 32, over the shop at 20 and
// the other two at 25, so it can open on top of any of them.
void HallShopBuilder::buildDialogs(GameObject* ui) {
    ShopArt::registerSprites();
    // The buy dialog, over the shop.
    {
        GameObject* dialog = W::window(ui, "GameWindow_BuyDialoge", 32);
        W::backdrop(dialog, vt::SpriteAtlas::kWhite, Color::rgba(0.0f, 0.0f, 0.0f, 0.6f));
        GameObject* f = W::frame(dialog, Vec2{0.0f, 0.0f}, Vec2{410.0f, 430.0f});
        W::buyDialogClips(f, true);
        W::goldTitle(f, "Title", "UNLOCK", 34, Vec2{0.0f, 160.0f});
        ticketCounter(f, Vec2{-20.0f, 100.0f}, true);
        vt::UIButton* close = W::button(f, "BackBtn", HallArt::kButtonRed, Vec2{170.0f, 182.0f}, Vec2{56.0f, 56.0f});
        W::label(&close->gameObject(), "X", "X", 26, Vec2{0.0f}, kText);
        // The language labels stay empty here; the fixed Caption and the "0/3" count take their
        // place, moved 10 to the right to balance the icon.
        GameObject* ads = captionButton(f, "WatchAdsBtn", HallArt::kButtonPurple, Vec2{0.0f, 10.0f}, Vec2{320.0f, 76.0f}, "");
        W::sprite(ads, "Icon", ShopArt::kVideo, Vec2{-110.0f, 0.0f}, Vec2{44.0f, 33.0f}, W::kTextDepth);
        W::label(ads, "Caption", "WATCH VIDEOS", 20, Vec2{10.0f, 12.0f}, kText);
        W::label(ads, "info", "0/3", 22, Vec2{10.0f, -14.0f}, HallArt::kGold);
        vt::UIButton* buy = W::button(f, "BuyNormalBtn", HallArt::kButtonOrange, Vec2{0.0f, -96.0f}, Vec2{320.0f, 76.0f});
        W::label(&buy->gameObject(), "Caption", "BUY", 20, Vec2{10.0f, 12.0f}, kText);
        W::sprite(&buy->gameObject(), "type", "InGame_Ticket", Vec2{-110.0f, 0.0f}, Vec2{70.0f, 70.0f}, W::kTextDepth);
        // The watch button above has an "info" child too, so this label has to be looked up
        // through its button, not from the card.
        W::label(&buy->gameObject(), "info", "0", 22, Vec2{10.0f, -14.0f}, HallArt::kGold);
        W::label(f, "Or", "or", 16, Vec2{0.0f, -44.0f}, kDim);
    }
    // A ball package: its six balls, what it brings, bought in the store or by 40 videos.
    {
        GameObject* window = W::window(ui, "GameWindow_BallPackage", 25);
        vt::UISprite* bg = W::backdrop(window, HallArt::kBackground, Color::white());
        bg->setDepth(-10);
        GameObject* container = W::node("Container", window);
        // The contents get a panel one above their window and fade in as a group; the backdrop
        // belongs to the window itself and is left out of the fade.
        container->addComponent<vt::UIPanel>()->setDepth(26);
        W::fadeInOnShow(container);
        // Down far enough to hold the Watch Videos button, which stood across its lower edge.
        W::sprite(container, "Frame", HallArt::kPanel, Vec2{0.0f, 25.0f}, Vec2{440.0f, 630.0f}, W::kFrameDepth);
        W::goldTitle(container, "Title", "BALL PACKAGE", 30, Vec2{30.0f, 296.0f});
        // The six balls turn on the hall's 3D stand above; a glow marks their place.
        W::sprite(container, "Stage", HallArt::kGiftBgNormal, Vec2{0.0f, 160.0f}, Vec2{420.0f, 260.0f}, W::kFrameDepth + 1)
            ->setSliced(false);
        vt::UILabel* info = W::label(container, "PackageInfo", "6 balls  +  5000 tickets\nand no more adverts", 20,
                                     Vec2{0.0f, -70.0f}, kText);
        info->setSpacing(0.0f, 6.0f);
        vt::UIButton* buy = W::button(container, "BuyBtn", HallArt::kButtonGreen, Vec2{0.0f, -150.0f}, Vec2{300.0f, 72.0f});
        W::label(&buy->gameObject(), "Caption", "BUY", 20, Vec2{0.0f, 12.0f}, kText);
        W::label(&buy->gameObject(), "Price", "Loading", 22, Vec2{0.0f, -14.0f}, HallArt::kGold);
        vt::UIButton* ads = W::button(container, "WatchAdsBtn", HallArt::kButtonPurple, Vec2{0.0f, -234.0f}, Vec2{300.0f, 72.0f});
        W::sprite(&ads->gameObject(), "Icon", ShopArt::kVideo, Vec2{-104.0f, 0.0f}, Vec2{42.0f, 32.0f}, W::kTextDepth);
        W::label(&ads->gameObject(), "Caption", "WATCH VIDEOS", 20, Vec2{10.0f, 12.0f}, kText);
        W::label(&ads->gameObject(), "info", "0/40", 22, Vec2{10.0f, -14.0f}, HallArt::kGold);
        W::backButton(container, Vec2{-170.0f, 296.0f});
    }
    // The ball preview: the skin on its turning stand of lights.
    {
        // Uses the same depths as the ball package window, so depth alone gives no order between
        // the two.
        GameObject* window = W::window(ui, "GameWindow_BallPreView", 25);
        vt::UISprite* bg = W::backdrop(window, HallArt::kBackground, Color::white());
        bg->setDepth(-10);
        GameObject* container = W::node("Container", window);
        container->addComponent<vt::UIPanel>()->setDepth(26);
        W::fadeInOnShow(container);
        W::goldTitle(container, "Title", "PREVIEW", 36, Vec2{0.0f, 300.0f});
        W::sprite(container, "Rays", ShopArt::kRays, Vec2{0.0f, 80.0f}, Vec2{360.0f, 360.0f}, W::kFrameDepth)->setSliced(false);
        W::sprite(container, "Zhantai", "BallPreViewbg_0", Vec2{0.0f, -40.0f}, Vec2{300.0f, 120.0f}, W::kFrameDepth + 1)
            ->setSliced(false);
        W::sprite(container, "Ball", "Shop_Ball_1", Vec2{0.0f, 96.0f}, Vec2{200.0f, 200.0f}, W::kButtonDepth)->setSliced(false);
        GameObject* tickets = W::node("Tickets", container, Vec2{-40.0f, -150.0f});
        W::sprite(tickets, "Icon", "InGame_Ticket", Vec2{0.0f}, Vec2{46.0f, 46.0f}, W::kTextDepth);
        // The price is a child of the container and not of Tickets, so hiding the icon's node
        // leaves the number showing. Both have to be switched when Owned, which takes the same
        // place, is shown.
        W::label(container, "Price", "0", 30, Vec2{30.0f, -150.0f}, HallArt::kGold);
        GameObject* owned = W::node("Owned", container, Vec2{0.0f, -150.0f});
        W::sprite(owned, "Check", ShopArt::kCheck, Vec2{-60.0f, 0.0f}, Vec2{40.0f, 40.0f}, W::kTextDepth);
        W::label(owned, "Caption", "OWNED", 30, Vec2{16.0f, 0.0f}, Color::rgba(0.55f, 1.0f, 0.65f, 1.0f));
        // Placed on the window and not in the container, so unlike the package's back button it
        // does not fade in with the contents.
        W::backButton(window, Vec2{-190.0f, 340.0f});
    }
}
