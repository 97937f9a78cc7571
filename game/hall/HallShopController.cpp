/*
 * Runs the shop window with its three tabs, the dialog that sells one ball or scene, the ball
 * package window and the ball preview. A tile's call goes through pressNow to a method that checks
 * the index and opens the right window; ticket deals are then settled by ShopDeals, while store
 * purchases and adverts go out as requests and come back through the callback methods.
 * Shop_buyItemIndex together with MainSceneUIController::preScene says what the dialog is selling,
 * and cachePackageIndex which package is open, so these must be set before anything reads them.
 * After a deal the lists are redrawn from GameDate.
 */
#include "game/hall/HallShopController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animation.h"
#include "engine/render/Material.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWrapContent.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameUtility.h"
#include "game/hall/HallGameController.h"
#include "game/hall/HallLotteryController.h"
#include "game/hall/MainSceneUIController.h"
#include "game/hall/ShopBallItem.h"
#include "game/hall/ShopCaptions.h"
#include "game/hall/ShopDeals.h"
#include "game/native/AdvertRequests.h"
#include "game/hall/ShopSceneItem.h"
#include "game/native/NativeCallbackTargets.h"

using vt::GameObject;
using Result = ShopDeals::Result;

namespace {
// The upgrade's price: gold while the player has the tickets, a warm red while not.
constexpr vt::Color kAffordableCost = vt::Color::rgba(1.0f, 0.84f, 0.25f, 1.0f);
constexpr vt::Color kUnaffordableCost = vt::Color::rgba(1.0f, 0.55f, 0.5f, 1.0f);
}  // namespace

namespace {

// Balls 0 to 25 are sold singly for tickets. From 26 on they come in packages of six: 26 to 31 in
// package 0 and 32 to 37 in package 1, which makes the 38 entries of kBallList. The literals 26
// and 32 further down follow the same split and must change with it.
constexpr int kTicketBalls = 26;
// Scenes below this index cost tickets; this one and the next are bought through the store. The
// test appears in the dialog's texts, in the press and in the purchase, and they have to agree.
constexpr int kFirstStoreScene = 6;
constexpr int kBallList = 38;
constexpr float kPanelStartAlpha = 0.01f;
constexpr vt::Vec2 kTicketIconSize{70.0f, 70.0f};

// Switching off the collider stops the button from taking presses while it stays visible, which is
// how the current tab's button is disabled.
void setCollider(vt::UIButton* button, bool on) {
    if (!button) return;
    if (auto* c = button->gameObject().getComponent<vt::UIBoxCollider>()) c->setEnabled(on);
}

std::string countText(int done, int need) { return std::to_string(done) + "/" + std::to_string(need); }

std::string priceOrLoading(const std::string& price) { return price.empty() ? std::string("Loading") : price; }

}  // namespace

// ---------------------------------------------------------------------------------------------------
// creation

void HallShopController::Awake() {
    instance = this;
    findWidgets();
    hookHandlers();
    // Registers this controller for the host's answers. OnDestroy has to undo it, or a late answer
    // could reach an object that is gone.
    NativeCallbackTargets::registerHall(this);
    if (MainSceneUIController* h = hall()) {
        // Only the callback is stored here; the widgets it needs have been found above. The ticket
        // labels of the shop and the dialog are handed to the hall, which keeps a list of them.
        h->openShop = [this] { openShop(); };
        h->addTicketLabel(Shop_TotalTickets);
        h->addTicketLabel(BuyDialoge_TotalTickets);
    }
}

void HallShopController::Start() {
    // The hall's own creation may have run first and wants the shop now (a mode screen's shop exit).
    if (MainSceneUIController* h = hall(); h && !h->openShop) h->openShop = [this] { openShop(); };
}

void HallShopController::OnDestroy() {
    NativeCallbackTargets::unregisterHall(this);
    if (instance == this) instance = nullptr;
}

void HallShopController::findWidgets() {
    GameObject* self = &gameObject();
    using G = GameUtility;
    // A missing window is logged and gives null, and the matching block below is then skipped, so
    // its widgets stay null and later code must test them. The length is passed to the log because
    // a string_view need not end in a zero.
    const auto window = [self](std::string_view name) {
        GameObject* found = G::FindDeepChild(self, name);
        if (!found) vt::Log::errorf("Shop: no window \"%.*s\"", static_cast<int>(name.size()), name.data());
        return found;
    };
    GameWindow_Shop = window("GameWindow_Shop");
    GameWindow_BuyDialoge = window("GameWindow_BuyDialoge");
    GameWindow_BallPackage = window("GameWindow_BallPackage");
    GameWindow_BallPreView = window("GameWindow_BallPreView");

    if (GameObject* w = GameWindow_Shop) {
        Shop_BackBtn = G::FindDeepChild<vt::UIButton>(w, "BackBtn");
        Shop_BackBtnEffect = G::FindDeepChild(of(Shop_BackBtn), "effect");
        Shop_PlusBtn = G::FindDeepChild<vt::UIButton>(w, "PlusBtn");
        Shop_PlusBtnEffect = G::FindDeepChild(of(Shop_PlusBtn), "effect");
        Shop_TotalTickets = G::FindDeepChild<vt::UILabel>(w, "ToTalTickets");
        Shop_BuyBallSkinModeBtn = G::FindDeepChild<vt::UIButton>(w, "BuyBallSkinModeBtn");
        Shop_BuySceneSkinModeBtn = G::FindDeepChild<vt::UIButton>(w, "BuySceneSkinModeBtn");
        Shop_UpgradeLevelModeBtn = G::FindDeepChild<vt::UIButton>(w, "UpgradeLevelModeBtn");
        Shop_BuyBallSkinModeBtnSprite = G::FindDeepChild<vt::UISprite>(of(Shop_BuyBallSkinModeBtn), "Sprite");
        Shop_BuySceneSkinModeBtnSprite = G::FindDeepChild<vt::UISprite>(of(Shop_BuySceneSkinModeBtn), "Sprite");
        Shop_UpgradeLevelModeBtnSprite = G::FindDeepChild<vt::UISprite>(of(Shop_UpgradeLevelModeBtn), "Sprite");
        Shop_BuyBallSkinModeBtn_E = G::FindDeepChild<vt::UILabel>(of(Shop_BuyBallSkinModeBtn), "E");
        Shop_BuySceneSkinModeBtn_E = G::FindDeepChild<vt::UILabel>(of(Shop_BuySceneSkinModeBtn), "E");
        Shop_UpgradeLevelModeBtn_E = G::FindDeepChild<vt::UILabel>(of(Shop_UpgradeLevelModeBtn), "E");

        Shop_Scene = G::FindDeepChild(w, "Scene");
        // The scroll view and the panel are two components of the same "ScrollView" object, so
        // both lookups use one name. The ball tab below is built the same way.
        Shop_Scene_ScrollView = G::FindDeepChild<vt::UIScrollView>(Shop_Scene, "ScrollView");
        Shop_Scene_Panel = G::FindDeepChild<vt::UIPanel>(Shop_Scene, "ScrollView");
        GameObject* sceneGrid = G::FindDeepChild(Shop_Scene, "Grid");
        Shop_Scene_GridAnimation = sceneGrid ? sceneGrid->getComponent<vt::Animation>() : nullptr;
        // The tiles are found by their number as a name, "0" to "7", and keep it: tile i shows
        // scene i. The ball grid also numbers its views, but those are reused while scrolling and
        // get their ball from OnUpdateItem.
        for (int i = 0; i < 8; ++i) {
            Shop_SceneItems[static_cast<std::size_t>(i)] = G::FindDeepChild<ShopSceneItem>(sceneGrid, std::to_string(i));
        }
        Shop_SceneBig = G::FindDeepChild(w, "SceneBig");
        for (int i = 0; i < 8; ++i) {
            Shop_SceneBigItems[static_cast<std::size_t>(i)] = G::FindDeepChild(Shop_SceneBig, "Scene_" + std::to_string(i));
        }
        Shop_ToSmallBtnScene = G::FindDeepChild<vt::UIButton>(Shop_SceneBig, "ToSmallBtn");

        Shop_Ball = G::FindDeepChild(w, "Ball");
        Shop_Ball_ScrollView = G::FindDeepChild<vt::UIScrollView>(Shop_Ball, "ScrollView");
        Shop_Ball_Panel = G::FindDeepChild<vt::UIPanel>(Shop_Ball, "ScrollView");
        GameObject* ballGrid = G::FindDeepChild(Shop_Ball, "Grid");
        Shop_BallWrapContent = ballGrid ? ballGrid->getComponent<vt::UIWrapContent>() : nullptr;
        for (int i = 0; i < kBallViews; ++i) {
            Shop_BallItems[static_cast<std::size_t>(i)] = G::FindDeepChild<ShopBallItem>(ballGrid, std::to_string(i));
        }

        Shop_UpgradeLevelContainer = G::FindDeepChild(w, "Basic");
        Shop_UpgradeLevel_UpgradeBtn = G::FindDeepChild<vt::UIButton>(Shop_UpgradeLevelContainer, "UpgradeBtn");
        Shop_UpgradeLevel_Cost = G::FindDeepChild<vt::UILabel>(of(Shop_UpgradeLevel_UpgradeBtn), "Cost");
        Shop_UpgraleLevel_Max = G::FindDeepChild(Shop_UpgradeLevelContainer, "Max");
        Shop_UpgradeLevel_CurrentBallCount = G::FindDeepChild<vt::UILabel>(Shop_UpgradeLevelContainer, "BallCountInfo");
        Shop_UpgradeLevel_CurrentLevel = G::FindDeepChild<vt::UILabel>(Shop_UpgradeLevelContainer, "Level");
    }
    if (GameObject* w = GameWindow_BuyDialoge) {
        BuyDialoge_WatchAdsBtn = G::FindDeepChild<vt::UIButton>(w, "WatchAdsBtn");
        BuyDialoge_WatchAdsBtnInfo = G::FindDeepChild<vt::UILabel>(of(BuyDialoge_WatchAdsBtn), "info");
        BuyDialoge_BuyNormalBtn = G::FindDeepChild<vt::UIButton>(w, "BuyNormalBtn");
        BuyDialoge_BuyNormalBtnInfo = G::FindDeepChild<vt::UILabel>(of(BuyDialoge_BuyNormalBtn), "info");
        BuyDialoge_MoneyType = G::FindDeepChild<vt::UISprite>(of(BuyDialoge_BuyNormalBtn), "type");
        BuyDialoge_BackBtn = G::FindDeepChild<vt::UIButton>(w, "BackBtn");
        BuyDialoge_PlusBtn = G::FindDeepChild<vt::UIButton>(w, "PlusBtn");
        BuyDialoge_PlusBtnEffect = G::FindDeepChild(of(BuyDialoge_PlusBtn), "effect");
        BuyDialoge_TotalTickets = G::FindDeepChild<vt::UILabel>(w, "ToTalTickets");
        GameObject* frame = G::FindDeepChild(w, "Frame");
        BuyDialoge_Animation = frame ? frame->getComponent<vt::Animation>() : nullptr;
    }
    if (GameObject* w = GameWindow_BallPackage) {
        BallPackage_Container = G::FindDeepChild<vt::UIPanel>(w, "Container");
        BallPackage_PackageInfo = G::FindDeepChild(w, "PackageInfo");
        BallPackage_BackBtn = G::FindDeepChild<vt::UIButton>(w, "BackBtn");
        BallPackage_BackBtnEffect = G::FindDeepChild(of(BallPackage_BackBtn), "effect");
        BallPackage_BuyBtn = G::FindDeepChild<vt::UIButton>(w, "BuyBtn");
        BallPackage_Price = G::FindDeepChild<vt::UILabel>(of(BallPackage_BuyBtn), "Price");
        BallPackage_WatchAdsBtn = G::FindDeepChild<vt::UIButton>(w, "WatchAdsBtn");
        BallPackage_WathdAdsInfo = G::FindDeepChild<vt::UILabel>(of(BallPackage_WatchAdsBtn), "info");
        BallPackage_Title = G::FindDeepChild<vt::UILabel>(w, "Title");
    }
    if (GameObject* w = GameWindow_BallPreView) {
        BallPreView_Container = G::FindDeepChild<vt::UIPanel>(w, "Container");
        BallPreView_Zhantai = G::FindDeepChild<vt::UISprite>(w, "Zhantai");
        BallPreView_Ball = G::FindDeepChild<vt::UISprite>(w, "Ball");
        BallPreView_BackBtn = G::FindDeepChild<vt::UIButton>(w, "BackBtn");
        BallPreView_BackBtnEffect = G::FindDeepChild(of(BallPreView_BackBtn), "effect");
        BallPreView_Price = G::FindDeepChild<vt::UILabel>(w, "Price");
        BallPreView_Tickets = G::FindDeepChild(w, "Tickets");
        BallPreView_Owned = G::FindDeepChild(w, "Owned");
    }
}

void HallShopController::hookHandlers() {
    hook(Shop_BackBtn, [this] { Shop_BackBtnClick(); });
    hook(Shop_PlusBtn, [this] { Shop_PlusBtnClick(); });
    // The tab methods are wrapped here rather than calling pressNow themselves, because openShop
    // calls the ball, scene and upgrade ones directly to restore a tab, where no button was
    // pressed.
    hook(Shop_BuyBallSkinModeBtn, [this] { pressNow(nullptr, [this] { Shop_BuyBallSkinModeBtnClick(); }); });
    hook(Shop_BuySceneSkinModeBtn, [this] { pressNow(nullptr, [this] { Shop_BuySceneSkinModeBtnClick(); }); });
    hook(Shop_UpgradeLevelModeBtn, [this] { pressNow(nullptr, [this] { Shop_UpgradeLevelModeBtnClick(); }); });
    hook(Shop_ToSmallBtnScene, [this] { pressNow(nullptr, [this] { Shop_ToSmallBtnSceneClick(); }); });
    hook(Shop_UpgradeLevel_UpgradeBtn, [this] { Shop_UpgradeLevel_UpgradeBtnClick(); });
    hook(BuyDialoge_WatchAdsBtn, [this] { BuyDialoge_WatchAdsBtnClick(); });
    hook(BuyDialoge_BuyNormalBtn, [this] { BuyDialoge_BuyNormalBtnClick(); });
    hook(BuyDialoge_BackBtn, [this] { BuyDialoge_BackBtnClick(); });
    hook(BuyDialoge_PlusBtn, [this] { BuyDialoge_PlusBtnClick(); });
    hook(BallPackage_BackBtn, [this] { BallPackage_BackBtnClick(); });
    hook(BallPackage_BuyBtn, [this] { BallPackage_BuyBtnClick(); });
    hook(BallPackage_WatchAdsBtn, [this] { BallPackage_WatchAdsBtnClick(); });
    hook(BallPreView_BackBtn, [this] { BallPreView_BackBtnClick(); });
    if (Shop_BallWrapContent) {
        // The ball list counts downwards, so its indices run from -37 to 0 and OnUpdateItem flips
        // the sign. With positive limits the flipped numbers would be rejected there and the tiles
        // would keep their old content.
        Shop_BallWrapContent->minIndex = -(kBallList - 1);
        Shop_BallWrapContent->maxIndex = 0;
        Shop_BallWrapContent->onInitializeItem = [this](GameObject* item, int index, int realIndex) {
            OnUpdateItem(item, index, realIndex);
        };
    }
}

// ---------------------------------------------------------------------------------------------------
// opening, leaving, tabs

void HallShopController::openShop() {
    fade();
    showWindow(GameWindow_Shop);
    ShopCaptions::fill(Shop_BuyBallSkinModeBtn_E, nullptr, ShopCaptions::kBallTabRow);
    ShopCaptions::fill(Shop_BuySceneSkinModeBtn_E, nullptr, ShopCaptions::kSceneTabRow);
    ShopCaptions::fill(Shop_UpgradeLevelModeBtn_E, nullptr, ShopCaptions::kUpgradeTabRow);
    // ShopPart is the tab that setTab stored last, so the shop reopens where the player left it. A
    // value other than 0 or 1 leads to the upgrade tab.
    switch (GameDate::ShopPart) {
        case 0:
            if (Shop_Ball_Panel) Shop_Ball_Panel->setAlpha(kPanelStartAlpha);
            Shop_BuyBallSkinModeBtnClick();
            break;
        case 1:
            if (Shop_Scene_Panel) Shop_Scene_Panel->setAlpha(kPanelStartAlpha);
            Shop_BuySceneSkinModeBtnClick();
            break;
        default: Shop_UpgradeLevelModeBtnClick(); break;
    }
}

void HallShopController::Shop_BackBtnClick() {
    GameDate::internalEscapseCanWork(true);
    press(Shop_BackBtnEffect, [this] { backAction(); });
}

void HallShopController::backAction() {
    fade();
    show(GameWindow_Shop, false);
    // Whatever tab was open, leaving puts the state back to Hall; without this the hall would
    // still count as showing a shop tab.
    MainSceneUIController::currentScene = GameWindowState::Hall;
}

void HallShopController::Shop_PlusBtnClick() {
    press(Shop_PlusBtnEffect, [this] { plusAction(); });
}

void HallShopController::plusAction() {
    if (MainSceneUIController* h = hall()) h->Hall_TicketsPlusBtnClick();
}

void HallShopController::Shop_BuySceneSkinModeBtnClick() { setTab(1); }
void HallShopController::Shop_BuyBallSkinModeBtnClick() { setTab(0); }
void HallShopController::Shop_UpgradeLevelModeBtnClick() { setTab(2); }

// The one place that changes tabs: 0 is balls, 1 scenes, 2 the ball count upgrade. Buttons,
// contents, the stored tab, the content's data and currentScene change together. The chosen tab's
// button loses its collider, so pressing it again cannot restart the tab's fade and scroll
// position.
void HallShopController::setTab(int part) {
    setCollider(Shop_BuyBallSkinModeBtn, part != 0);
    setCollider(Shop_BuySceneSkinModeBtn, part != 1);
    setCollider(Shop_UpgradeLevelModeBtn, part != 2);
    fade();
    show(Shop_Ball, part == 0);
    show(Shop_Scene, part == 1);
    show(Shop_UpgradeLevelContainer, part == 2);
    GameDate::saveShopPart(part);
    const char* kChosen = "Shop_BuyModeBtnChoose";
    const char* kUnchosen = "Shop_BuyModeBtnUnChoose";
    if (Shop_BuyBallSkinModeBtnSprite) Shop_BuyBallSkinModeBtnSprite->setSpriteName(part == 0 ? kChosen : kUnchosen);
    if (Shop_UpgradeLevelModeBtnSprite) Shop_UpgradeLevelModeBtnSprite->setSpriteName(part == 2 ? kChosen : kUnchosen);
    // The scene button has its own pair of pictures, so it cannot share the two names used for the
    // other tabs.
    if (Shop_BuySceneSkinModeBtnSprite) {
        Shop_BuySceneSkinModeBtnSprite->setSpriteName(part == 1 ? "Shop_BuySceneModeBtnChoose" : "Shop_BuySceneModeBtnUnChoose");
    }
    switch (part) {
        case 0:
            if (Shop_Ball_Panel) Shop_Ball_Panel->setAlpha(kPanelStartAlpha);
            // The scene grid's animation is stopped when the balls take over; coming back to the
            // scenes plays it again.
            if (Shop_Scene_GridAnimation) Shop_Scene_GridAnimation->stop();
            if (Shop_Ball_ScrollView) Shop_Ball_ScrollView->resetPosition();
            RefreshShopBall();
            MainSceneUIController::currentScene = GameWindowState::ShopBuyBall;
            break;
        case 1:
            if (Shop_Scene_Panel) Shop_Scene_Panel->setAlpha(kPanelStartAlpha);
            if (Shop_Scene_GridAnimation) {
                Shop_Scene_GridAnimation->stop();
                Shop_Scene_GridAnimation->play("Grid");
            }
            // The list goes back to its start on each change of tab, so a scroll position is not
            // kept between visits.
            if (Shop_Scene_ScrollView) Shop_Scene_ScrollView->resetPosition();
            RefreshShopScene();
            MainSceneUIController::currentScene = GameWindowState::ShopBuyScene;
            break;
        default:
            RefreshShopBasic();
            MainSceneUIController::currentScene = GameWindowState::ShopUpgradeLevel;
            break;
    }
    if (MainSceneUIController* h = hall()) {
        // The tab's content is listed like a window: a player sees it open.
        GameObject* content = part == 0 ? Shop_Ball : part == 1 ? Shop_Scene : Shop_UpgradeLevelContainer;
        if (content) h->ShowWindow(content);
    }
}

// ---------------------------------------------------------------------------------------------------
// lists

void HallShopController::RefreshShopScene() {
    for (int i = 0; i < 8; ++i) {
        if (ShopSceneItem* item = Shop_SceneItems[static_cast<std::size_t>(i)]) item->RefreshSelf(i);
    }
}

void HallShopController::RefreshShopBall() {
    for (ShopBallItem* item : Shop_BallItems) {
        if (item) item->RefrshCurrent();
    }
    // Which balls are owned affects the lottery's odds and prize views, so they are redrawn here
    // too. RefreshLotteryItem does not call back into the shop, so the two cannot loop.
    if (HallLotteryController* lottery = HallLotteryController::instance) lottery->RefreshLotteryItem();
}

void HallShopController::OnUpdateItem(GameObject* item, int, int realIndex) {
    // realIndex -5 is ball 5. A positive index gives a negative ball and is dropped, as is
    // anything from 38 up.
    const int ball = -realIndex;
    if (!item || ball < 0 || ball >= kBallList) return;
    if (auto* view = item->getComponent<ShopBallItem>()) view->RefreshSelf(ball);
}

void HallShopController::RefreshShopBasic() {
    // The stored level starts at 0 while the texts count for the player: level 2 shows "X11" balls
    // and "LEVEL 3". Both offsets are for display; the price below uses the stored level.
    const int level = GameDate::BallCountLevel;
    if (Shop_UpgradeLevel_CurrentBallCount) Shop_UpgradeLevel_CurrentBallCount->setText("X" + std::to_string(level + 9));
    if (Shop_UpgradeLevel_CurrentLevel) Shop_UpgradeLevel_CurrentLevel->setText("LEVEL " + std::to_string(level + 1));
    // At the top level the button gives way to the Max sign and the price is not looked up. The
    // lookup reads entry level + 1, the cost of the next step, so at the last level it would have
    // no step to price.
    const bool top = level >= GameDate::maxBallCountLevel;
    show(Shop_UpgraleLevel_Max, top);
    show(of(Shop_UpgradeLevel_UpgradeBtn), !top);
    if (!top && Shop_UpgradeLevel_Cost) {
        // The price beside its ticket icon; a price beyond the player's tickets greys the button (a
        // press still explains what is missing).
        const int cost = GameDate::BallCountLevelUpgradeNeed[static_cast<std::size_t>(level + 1)];
        Shop_UpgradeLevel_Cost->setText(std::to_string(cost));
        const bool affordable = GameDate::totalTickets >= cost;
        Shop_UpgradeLevel_Cost->setColor(affordable ? kAffordableCost : kUnaffordableCost);
        if (Shop_UpgradeLevel_UpgradeBtn) show(Shop_UpgradeLevel_UpgradeBtn->gameObject().findChild("Unaffordable"), !affordable);
    }
}

// ---------------------------------------------------------------------------------------------------
// item buttons

void HallShopController::equipBall(int index) {
    pressNow(nullptr, [this, index] { equipBallNow(index); });
}

void HallShopController::equipBallNow(int index) {
    // The range is tested before the lock, as the lock is an array read that needs a valid index.
    // A locked ball cannot be worn even if its tile still offered it when pressed.
    if (index < 0 || index >= GameDate::ballSkinCount || GameDate::ballLock[static_cast<std::size_t>(index)]) return;
    // Stored before the refresh, since the tiles are redrawn without being told the new choice and
    // have to find it in GameDate.
    GameDate::saveBallTexture(index);
    RefreshShopBall();
    play(AudioName::Equip);
}

void HallShopController::equipScene(int index) {
    pressNow(nullptr, [this, index] { equipSceneNow(index); });
}

void HallShopController::equipSceneNow(int index) {
    if (index < 0 || index >= GameDate::sceneSkinCount || GameDate::sceneLock[static_cast<std::size_t>(index)]) return;
    GameDate::saveSceneTexture(index);
    RefreshShopScene();
    play(AudioName::Equip);
}

void HallShopController::Shop_BuyBallItemBuyClick(int index) {
    pressNow(nullptr, [this, index] { buyBallItem(index); });
}

// Sends a tile's buy press to one of two places: single balls go to the dialog, package balls to
// the window of their package. Ball 31 opens package 0 and ball 32 package 1.
void HallShopController::buyBallItem(int index) {
    if (index >= kTicketBalls) {
        BallPackage_Show(index < 32 ? 0 : 1);
        return;
    }
    if (!GameDate::ballLock[static_cast<std::size_t>(index)]) return;  // owned: nothing to buy
    // Must be set before the dialog opens, because the same index can mean a ball or a scene and
    // refreshBuyDialogInfo tells them apart by preScene.
    MainSceneUIController::preScene = GameWindowState::ShopBuyBall;
    ShowBuyDialoge(index);
}

void HallShopController::Shop_BuySceneItemBuyClick(int index) {
    pressNow(nullptr, [this, index] { buySceneItem(index); });
}

void HallShopController::buySceneItem(int index) {
    // An owned scene is turned away here, so the dialog does not open for something that cannot be
    // bought again.
    if (index < 0 || index >= GameDate::sceneSkinCount || !GameDate::sceneLock[static_cast<std::size_t>(index)]) return;
    MainSceneUIController::preScene = GameWindowState::ShopBuyScene;
    ShowBuyDialoge(index);
}

void HallShopController::Shop_ShowSceneBig(int index) {
    pressNow(nullptr, [this, index] { showSceneBig(index); });
}

void HallShopController::showSceneBig(int index) {
    if (index < 0 || index >= GameDate::sceneSkinCount) return;
    // All eight pictures are set on each call, so the one shown before goes off without having to
    // be remembered.
    for (int i = 0; i < 8; ++i) show(Shop_SceneBigItems[static_cast<std::size_t>(i)], i == index);
    showWindow(Shop_SceneBig);
    MainSceneUIController::currentScene = GameWindowState::ShopToBigScene;
}

void HallShopController::Shop_ToSmallBtnSceneClick() {
    show(Shop_SceneBig, false);
    // The big picture lies over the scene tab, which was left open below it, so going back needs
    // no refresh, only the old state.
    MainSceneUIController::currentScene = GameWindowState::ShopBuyScene;
}

void HallShopController::Shop_ShowBallBig(int index) {
    pressNow(nullptr, [this, index] { showBallBig(index); });
}

// Package balls have no preview of their own; they open the package window, by the same split as
// in buyBallItem.
void HallShopController::showBallBig(int index) {
    if (index >= kTicketBalls) {
        BallPackage_Show(index < 32 ? 0 : 1);
        return;
    }
    if (index < 0) return;
    BallPreView_Show(index);
    // The hall's preview material gets the ball's own texture. The size test guards against a
    // texture list shorter than the ball list; the material then keeps its earlier picture.
    if (MainSceneUIController* h = hall(); h && h->ballPreView && static_cast<std::size_t>(index) < h->ballTex.size()) {
        h->ballPreView->mainTexture = h->ballTex[static_cast<std::size_t>(index)];
    }
    MainSceneUIController::currentScene = GameWindowState::ShopToBigBall;
}

void HallShopController::BallPreView_Show(int index) {
    bannerToNative();
    // An owned ball shows the Owned sign and a locked one its ticket price. The price text is
    // written in both cases but is visible only when locked.
    const bool locked = GameDate::ballLock[static_cast<std::size_t>(index)];
    show(BallPreView_Owned, !locked);
    show(BallPreView_Tickets, locked);
    show(of(BallPreView_Price), locked);
    if (BallPreView_Price) BallPreView_Price->setText(std::to_string(GameDate::ballSkinPrice[static_cast<std::size_t>(index)]));
    // Picture names count from 1 while balls count from 0: ball 0 uses "Shop_Ball_1".
    if (BallPreView_Ball) BallPreView_Ball->setSpriteName("Shop_Ball_" + std::to_string(index + 1));
    // The stand's animation is reset with each opening, so it starts at picture 0 and holds it for
    // a full step instead of going on from where the timer happened to be.
    BallPreView_DefaultIndex = 0;
    BallPreView_ChangeTime = kStandStepSeconds;
    if (BallPreView_Zhantai) BallPreView_Zhantai->setSpriteName("BallPreViewbg_0");
    if (BallPreView_Container) BallPreView_Container->setAlpha(kPanelStartAlpha);
    fade();
    showWindow(GameWindow_BallPreView);
}

void HallShopController::BallPreView_BackBtnClick() {
    press(BallPreView_BackBtnEffect, [this] { previewBackAction(); });
}

void HallShopController::previewBackAction() {
    // Undoes the advert swap that BallPreView_Show made on opening.
    nativeToBanner();
    fade();
    show(GameWindow_BallPreView, false);
    MainSceneUIController::currentScene = GameWindowState::ShopBuyBall;
}

void HallShopController::Update() {
    // The preview's stand: five pictures in turn.
    BallPreView_ChangeTime -= vt::Time::deltaTime();
    // The counter runs on with the preview closed, but the sprite is touched only while it is
    // open. It advances at most one picture a frame, even after a long frame, and wraps from 4 to
    // 0.
    if (BallPreView_ChangeTime < 0.0f) {
        BallPreView_ChangeTime = kStandStepSeconds;
        BallPreView_DefaultIndex = (BallPreView_DefaultIndex + 1) % kStandPictures;
        if (BallPreView_Zhantai && GameWindow_BallPreView && GameWindow_BallPreView->activeSelf()) {
            BallPreView_Zhantai->setSpriteName("BallPreViewbg_" + std::to_string(BallPreView_DefaultIndex));
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// the upgrade

void HallShopController::Shop_UpgradeLevel_UpgradeBtnClick() {
    press(nullptr, [this] { upgradeAction(); });
}

// ShopDeals checks the price and makes the change; only its result is handled here. Too few
// tickets leads to the hall's ticket window, success redraws the level and the next price, and any
// other result changes nothing on screen.
void HallShopController::upgradeAction() {
    switch (ShopDeals::upgradeBallCount()) {
        case Result::TooFewTickets:
            if (MainSceneUIController* h = hall()) h->Hall_TicketsPlusBtnClick();
            break;
        case Result::Done:
            RefreshShopBasic();
            play(AudioName::Error);
            GameDate::internalShowDialoge(kUpgradeMessage);
            break;
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------------
// the buy dialog

void HallShopController::ShowBuyDialoge(int index) {
    // 1.
    fade();
    GameDate::internalCheckWhetherAdsCacheReady();
    bannerToNative();
    // Stored before refreshBuyDialogInfo, which takes no argument and reads the item from here, as
    // do the buy and advert buttons later.
    Shop_buyItemIndex = index;
    dialogHiding_ = false;
    // 2-3.
    refreshBuyDialogInfo();
    // 4.
    showWindow(GameWindow_BuyDialoge);
    if (BuyDialoge_Animation) BuyDialoge_Animation->play("GameWindow_BuyDialoge_Show");
}

// Fills the dialog for the item it holds: a store scene, a ticket scene or a ball. It also runs
// after a watched advert, so it must set each text again rather than rely on the opening.
void HallShopController::refreshBuyDialogInfo() {
    const int index = Shop_buyItemIndex;
    if (MainSceneUIController::preScene == GameWindowState::ShopBuyScene) {
        const int done = GameDate::readWatchAdsCountHasDoneCurrentScene(index);
        if (BuyDialoge_WatchAdsBtnInfo) {
            BuyDialoge_WatchAdsBtnInfo->setText(countText(done, GameDate::sceneAdsCountNeed[static_cast<std::size_t>(index)]));
        }
        if (index >= kFirstStoreScene) {
            // There are two store scenes, and the price names count from 1: index 6 takes
            // scenePackage7Price and index 7 scenePackage8Price.
            const std::string& price = index == kFirstStoreScene ? GameDate::scenePackage7Price : GameDate::scenePackage8Price;
            if (BuyDialoge_BuyNormalBtnInfo) BuyDialoge_BuyNormalBtnInfo->setText(priceOrLoading(price));
            if (BuyDialoge_MoneyType) {
                BuyDialoge_MoneyType->setSpriteName("InGame_Money");
                // The same sprite shows either the money or the ticket picture. Its size is set
                // along with its name each time, because otherwise the icon would keep the
                // proportions of the item shown before.
                BuyDialoge_MoneyType->sizeToPicture();
            }
        } else {
            if (BuyDialoge_BuyNormalBtnInfo) {
                BuyDialoge_BuyNormalBtnInfo->setText(std::to_string(GameDate::sceneSkinPrice[static_cast<std::size_t>(index)]));
            }
            if (BuyDialoge_MoneyType) {
                BuyDialoge_MoneyType->setSpriteName("InGame_Ticket");
                BuyDialoge_MoneyType->setSize(kTicketIconSize);
            }
        }
        return;
    }
    // Balls reach this point only as single ticket balls, since package balls are diverted to
    // their own window, so there is no store price to consider.
    const int done = GameDate::readWatchAdsCountHasDoneCurrentBall(index);
    if (BuyDialoge_WatchAdsBtnInfo) {
        BuyDialoge_WatchAdsBtnInfo->setText(countText(done, GameDate::WatchAdsCountRequireCurrentBall[static_cast<std::size_t>(index)]));
    }
    if (BuyDialoge_BuyNormalBtnInfo) BuyDialoge_BuyNormalBtnInfo->setText(std::to_string(GameDate::ballSkinPrice[static_cast<std::size_t>(index)]));
    if (BuyDialoge_MoneyType) {
        BuyDialoge_MoneyType->setSpriteName("InGame_Ticket");
        BuyDialoge_MoneyType->setSize(kTicketIconSize);
    }
}

void HallShopController::HideBuyDialoge() {
    // Closing can be asked for by Back, a purchase or an advert's answer, sometimes close
    // together. Only the first call on an open dialog starts the animation and the coroutine.
    if (dialogHiding_ || !GameWindow_BuyDialoge || !GameWindow_BuyDialoge->activeSelf()) return;
    dialogHiding_ = true;
    _whetherBuyScene = false;
    if (BuyDialoge_Animation) BuyDialoge_Animation->play("GameWindow_BuyDialoge_Hide");
    StartCoroutine(HideBuyDialogeCor());
}

vt::Coroutine HallShopController::HideBuyDialogeCor() {
    // Waits out the closing animation before the dialog goes off and the adverts swap back.
    // dialogHiding_ stays true until the end, so the dialog's buttons ignore presses meanwhile.
    co_await vt::WaitForSeconds{kDialogHideSeconds};
    fade();
    nativeToBanner();
    show(GameWindow_BuyDialoge, false);
    dialogHiding_ = false;
}

void HallShopController::BuyDialoge_BuyNormalBtnClick() {
    if (dialogHiding_) return;
    // Only a store scene marks its press as a purchase request. Ticket deals are settled by
    // ShopDeals within the game and pass no request kind: scene 5 passes none, scene 6 passes
    // Purchase.
    const bool store = MainSceneUIController::preScene == GameWindowState::ShopBuyScene && Shop_buyItemIndex >= kFirstStoreScene;
    press(nullptr, [this] { buyNormalAction(); }, store ? std::optional(HostRequests::Kind::Purchase) : std::nullopt);
}

void HallShopController::buyNormalAction() {
    // The dialog may have begun to close (or the item been granted) since the press.
    if (dialogHiding_ || !GameWindow_BuyDialoge || !GameWindow_BuyDialoge->activeSelf()) return;
    const int index = Shop_buyItemIndex;
    const bool scene = MainSceneUIController::preScene == GameWindowState::ShopBuyScene;
    if (scene && index >= kFirstStoreScene) {
        // An advert or an earlier purchase may have unlocked the scene since the dialog opened; it
        // must not be ordered from the store again.
        if (!GameDate::sceneLock[static_cast<std::size_t>(index)]) return;
        // Raised before the request goes out and lowered when the dialog closes, so it tells
        // whether a scene purchase was started from this dialog.
        _whetherBuyScene = true;
        GameDate::internalBuyItem(index == kFirstStoreScene ? "zelkor_tobbinax_scene_0" : "zelkor_tobbinax_scene_1");
        return;
    }
    const Result result = scene ? ShopDeals::buyScene(index) : ShopDeals::buyBall(index);
    switch (result) {
        case Result::Done:
            if (scene) {
                RefreshShopScene();
            } else {
                RefreshShopBall();
            }
            // The dialog stays visible during its closing animation, so its ticket count is
            // brought up to date before it starts to close.
            if (BuyDialoge_TotalTickets) BuyDialoge_TotalTickets->setText(std::to_string(GameDate::totalTickets));
            HideBuyDialoge();
            play(AudioName::Error);
            GameDate::internalShowDialoge(kUnlockedMessage);
            break;
        case Result::TooFewTickets:
            // The native advert that came with the dialog is removed before the ticket window
            // opens. The conditions match those in bannerToNative, so it is hidden only where it
            // could have been shown.
            if (!GameDate::whetherRemoveAds && !GameDate::smallPhone) GameDate::internalHideAdmobNative();
            if (MainSceneUIController* h = hall()) h->Hall_TicketsPlusBtnClick();
            break;
        default: break;
    }
}

void HallShopController::BuyDialoge_WatchAdsBtnClick() {
    if (dialogHiding_) return;
    press(nullptr, [this] {
        // Checked once at the press and once when the action runs, as the dialog may start closing
        // between the two.
        if (dialogHiding_) return;
        // The request names the item, so its answer counts for it even when another dialog is open then.
        const bool scene = MainSceneUIController::preScene == GameWindowState::ShopBuyScene;
        if (MainSceneUIController* h = hall()) {
            h->ShowAdWarningFor({.kind = scene ? AdvertKind::SceneSkin : AdvertKind::BallSkin, .item = Shop_buyItemIndex});
        }
    }, HostRequests::Kind::Video);
}

void HallShopController::BuyDialoge_PlusBtnClick() {
    if (dialogHiding_) return;
    press(nullptr, [this] {
        if (dialogHiding_) return;
        if (!GameDate::whetherRemoveAds && !GameDate::smallPhone) GameDate::internalHideAdmobNative();
        if (MainSceneUIController* h = hall()) h->Hall_TicketsPlusBtnClick();
    });
}

// The advert is counted (and stored) for the item it was asked for; the dialog redraws only when it
// shows that item, and the lists when it unlocked.
void HallShopController::BuyDialoge_WatchAdsBtnClickCallBack(bool scene, int index, bool unlocked) {
    // The dialog counts as showing the item only if it is open, not closing, and both the kind and
    // the index match. An answer for scene 3 while ball 3 is on sale fails on the kind, although
    // the numbers are equal.
    const bool shown = GameWindow_BuyDialoge && GameWindow_BuyDialoge->activeSelf() && !dialogHiding_ &&
                       scene == (MainSceneUIController::preScene == GameWindowState::ShopBuyScene) && index == Shop_buyItemIndex;
    if (!shown) {
        // The unlock still has to appear in the lists, but no dialog is closed and no message
        // shown, since the player is looking at something else.
        if (unlocked) {
            RefreshShopScene();
            RefreshShopBall();
        }
        return;
    }
    // Redrawn before closing, so the count that completes the unlock can still be read during the
    // closing animation.
    refreshBuyDialogInfo();
    if (unlocked) unlockedInDialog();
}

void HallShopController::unlockedInDialog() {
    // Both lists are redrawn without asking which kind was unlocked, and refreshing the balls also
    // updates the lottery's odds.
    RefreshShopScene();
    RefreshShopBall();
    HideBuyDialoge();
    play(AudioName::Error);
    GameDate::internalShowDialoge(kUnlockedMessage);
}

// HideBuyDialoge ignores a dialog that is closed or already closing, so an answer that arrives
// late is harmless to it.
void HallShopController::BuyDialoge_BuyScenePackageCallBack() { HideBuyDialoge(); }

// ---------------------------------------------------------------------------------------------------
// the ball packages

void HallShopController::hidePackageControls() {
    // The state of an owned package: no buy button, no advert button, no info. BallPackage_Show
    // starts from it and switches the parts on only when the package is not owned.
    show(of(BallPackage_BuyBtn), false);
    show(of(BallPackage_WatchAdsBtn), false);
    show(BallPackage_PackageInfo, false);
}

// Package 0 or 1; other numbers are ignored, because every choice below treats whatever is not 0
// as the second package.
void HallShopController::BallPackage_Show(int index) {
    if (index != 0 && index != 1) return;
    // 1.
    if (BallPackage_Container) BallPackage_Container->setAlpha(kPanelStartAlpha);
    fade();
    hidePackageControls();
    // 2.
    if (BallPackage_Price) BallPackage_Price->setText(priceOrLoading(index == 0 ? GameDate::ballPackage0Price : GameDate::ballPackage1Price));
    if (BallPackage_Title) BallPackage_Title->setText(index == 0 ? "BALL PACKAGE I" : "BALL PACKAGE II");
    // 3. Owned only with all six balls.
    if (!GameDate::ownsBallPackage(index)) {
        // A package's advert count is kept under one ball index: 26 for package 0 and 27 for
        // package 1. These are just the counters' keys, as ball 27 itself belongs to package 0.
        // The callback below must use the same sum.
        const int item = 26 + index;
        const int done = GameDate::readWatchAdsCountHasDoneCurrentBall(item);
        if (BallPackage_WathdAdsInfo) {
            BallPackage_WathdAdsInfo->setText(countText(done, GameDate::WatchAdsCountRequireCurrentBall[static_cast<std::size_t>(item)]));
        }
        show(of(BallPackage_BuyBtn), true);
        show(of(BallPackage_WatchAdsBtn), true);
        show(BallPackage_PackageInfo, true);
    }
    // 4.
    showWindow(GameWindow_BallPackage);
    // Remembers the open package for the buy, advert and back buttons, which carry no index of
    // their own.
    cachePackageIndex = index;
    // The 3D stand is switched on with the window, and enabling one package turns the other's
    // stand off, so the windows can follow each other directly.
    if (HallGameController* display = HallGameController::instance) {
        if (index == 0) {
            display->EnableBallPackage1();
        } else {
            display->EnableBallPackage2();
        }
    }
}

void HallShopController::BallPackage_BuyBtnClick() {
    press(nullptr, [this] {
        // Asked when the action runs, so a package completed in the meantime, for instance by an
        // advert, is not ordered again.
        if (GameDate::ownsBallPackage(cachePackageIndex)) return;
        // Set before the request, as with scenes, and cleared when the window is left through
        // packageBackAction.
        _whetherUnlockBallPackage = true;
        GameDate::internalBuyItem(cachePackageIndex == 0 ? "zelkor_tobbinax_ballpackage_0" : "zelkor_tobbinax_ballpackage_1");
    }, HostRequests::Kind::Purchase);
}

void HallShopController::BallPackage_WatchAdsBtnClick() {
    press(nullptr, [this] {
        if (GameDate::ownsBallPackage(cachePackageIndex)) return;
        if (MainSceneUIController* h = hall()) h->ShowAdWarningFor({.kind = AdvertKind::Package, .item = cachePackageIndex});
    }, HostRequests::Kind::Video);
}

// Counted (and stored) for the package the video was asked for; the window redraws only when it
// shows that package.
void HallShopController::BallPackage_WatchAdsBtnClickCallBack(int package, bool unlocked) {
    // An answer for the other package, or one that comes after the window was left, only redraws
    // the ball list, and that only when it unlocked something.
    if (!GameWindow_BallPackage || !GameWindow_BallPackage->activeSelf() || package != cachePackageIndex) {
        if (unlocked) RefreshShopBall();
        return;
    }
    const int item = 26 + package;
    if (BallPackage_WathdAdsInfo) {
        BallPackage_WathdAdsInfo->setText(countText(GameDate::readWatchAdsCountHasDoneCurrentBall(item),
                                                    GameDate::WatchAdsCountRequireCurrentBall[static_cast<std::size_t>(item)]));
    }
    if (unlocked) packageUnlocked();
}

void HallShopController::packageUnlocked() {
    RefreshShopBall();
    // The window stays open after an unlock, unlike the buy dialog, so the player still sees the
    // balls but can no longer buy them.
    hidePackageControls();
    play(AudioName::Error);
    GameDate::internalShowDialoge(kPackageMessage);
}

void HallShopController::BallPackage_BuySuccess() { hidePackageControls(); }

void HallShopController::BallPackage_BackBtnClick() {
    press(BallPackage_BackBtnEffect, [this] { packageBackAction(); });
}

void HallShopController::packageBackAction() {
    fade();
    _whetherUnlockBallPackage = false;
    if (HallGameController* display = HallGameController::instance) {
        // Uses the remembered index to switch off the stand that was opened. This also turns off
        // the display camera, which would otherwise go on drawing behind the hall.
        if (cachePackageIndex == 0) {
            display->DisableBllPackage1();
        } else {
            display->DisableBllPackage2();
        }
    }
    show(GameWindow_BallPackage, false);
}

// ---------------------------------------------------------------------------------------------------
// the lottery's part of the host's answers

void HallShopController::BuyLottery_WatchAdsBtnClickCallBack() {
    // The shop is the controller registered for the host's answers, so the lottery's are passed on
    // from here. Without a lottery controller there is no window to update and the call does
    // nothing.
    if (HallLotteryController* lottery = HallLotteryController::instance) lottery->BuyLottery_WatchAdsBtnClickCallBack();
}

void HallShopController::BuyLottery_BuyNormalBtnClickCallBack() {
    if (HallLotteryController* lottery = HallLotteryController::instance) lottery->BuyLottery_BuyNormalBtnClickCallBack();
}

// Answers false when there is no lottery controller, so callers need not check for one first.
bool HallShopController::whetherBuyLottery() const {
    const HallLotteryController* lottery = HallLotteryController::instance;
    return lottery && lottery->_whetherBuyLottery;
}

// ---------------------------------------------------------------------------------------------------

void HallShopController::bannerToNative() {
    // Swaps the banner for the native advert while a dialog is open. Both directions test the same
    // two flags, so a player without adverts or on a small phone gets neither half of the swap.
    // Each hides one kind before showing the other, so the two are not requested together.
    if (GameDate::whetherRemoveAds || GameDate::smallPhone) return;
    GameDate::internalHideAdmob();
    GameDate::internalShowAdmobNative();
}

// The counterpart for closing; a window that called bannerToNative on opening has to end here, or
// the hall would go without its banner.
void HallShopController::nativeToBanner() {
    if (GameDate::whetherRemoveAds || GameDate::smallPhone) return;
    GameDate::internalHideAdmobNative();
    GameDate::internalShowAdmob();
}
