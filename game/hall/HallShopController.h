/*
 * Splits the shop's work between public click handlers, private actions and host callbacks, which
 * share one set of fields. A press goes through the guard inherited from HallWindowController, and
 * the private action does the work once the guard allows it. A purchase or a video is answered
 * later, through the HallCallbacks overrides, so what the host's side asks about is held in
 * members rather than in a click's locals. The ticket shop also calls in from outside, refreshing
 * both skin lists after a restore pass that granted something.
 */
#pragma once
// The hall's shop: three tabs (ball skins, scene skins, the ball-count upgrade), the buy dialog with
// its ticket counter, the ball packages' window and the ball preview stand. It lives on the hall's
// root beside MainSceneUIController, hooks itself in as the hall's shop, and is the hall's side of
// the host's answers (HallCallbacks), passing the lottery's on to the wheel. Every change to the
// profile goes through ShopDeals or the store's grant: the windows only show what was stored.
#include <array>
#include <string>

#include "engine/core/Coroutine.h"
#include "game/foundation/GameWindowState.h"
#include "game/hall/HallWindowController.h"
#include "game/native/HallCallbacks.h"

namespace vt {
class Animation;
class GameObject;
class UIBoxCollider;
class UIButton;
class UILabel;
class UIPanel;
class UIScrollView;
class UISprite;
class UIWrapContent;
}  // namespace vt
class ShopBallItem;
class ShopSceneItem;

// The two bases do different jobs: HallWindowController makes this a component with the hall's
// press, fade and show helpers, while HallCallbacks is the face the host's side calls. A
// HallCallbacks pointer may hold a different address from the component's, so convert with a typed
// cast and never through void*.
class HallShopController final : public HallWindowController, public HallCallbacks {
public:
    // Starts null, and the ticket shop tests it before refreshing the lists; other callers need
    // the same test.
    static inline HallShopController* instance = nullptr;

    static constexpr float kDialogHideSeconds = 0.15f;
    static constexpr float kStandStepSeconds = 0.1f;
    static constexpr int kStandPictures = 5;
    static constexpr int kBallViews = 6;
    static constexpr const char* kUnlockedMessage = "You have unlocked the ball skin successfully!";
    static constexpr const char* kPackageMessage = "You have unlocked the current ball package successfully!";
    static constexpr const char* kUpgradeMessage = "Upgrade successfully!";

    // ---- state ----
    int Shop_buyItemIndex = 0;
    int cachePackageIndex = 0;
    // This flag and the next are what whetherBuyScene() and whetherUnlockBallPackage() report
    // through HallCallbacks. They are plain public fields, so a write from anywhere changes that
    // answer at once.
    bool _whetherBuyScene = false;
    bool _whetherUnlockBallPackage = false;
    int BallPreView_DefaultIndex = 0;
    // Starts at one full step (0.1 s), taken from the same constant, so changing kStandStepSeconds
    // moves this too.
    float BallPreView_ChangeTime = kStandStepSeconds;

    // ---- windows ----
    vt::GameObject* GameWindow_Shop = nullptr;
    vt::GameObject* GameWindow_BuyDialoge = nullptr;
    vt::GameObject* GameWindow_BallPackage = nullptr;
    vt::GameObject* GameWindow_BallPreView = nullptr;

    // ---- the shop ----
    vt::UIButton* Shop_BackBtn = nullptr;
    // The widget pointers start null and the arrays start filled with nulls, so code that may run
    // before the lookup has to test them. The base class's show, of and hook accept null.
    vt::GameObject* Shop_BackBtnEffect = nullptr;
    vt::UIButton* Shop_PlusBtn = nullptr;
    vt::GameObject* Shop_PlusBtnEffect = nullptr;
    vt::UILabel* Shop_TotalTickets = nullptr;
    vt::UIButton* Shop_BuyBallSkinModeBtn = nullptr;
    vt::UIButton* Shop_BuySceneSkinModeBtn = nullptr;
    vt::UIButton* Shop_UpgradeLevelModeBtn = nullptr;
    vt::UISprite* Shop_BuyBallSkinModeBtnSprite = nullptr;
    vt::UISprite* Shop_BuySceneSkinModeBtnSprite = nullptr;
    vt::UISprite* Shop_UpgradeLevelModeBtnSprite = nullptr;
    vt::UILabel* Shop_BuyBallSkinModeBtn_E = nullptr;
    vt::UILabel* Shop_BuySceneSkinModeBtn_E = nullptr;
    vt::UILabel* Shop_UpgradeLevelModeBtn_E = nullptr;
    vt::GameObject* Shop_Scene = nullptr;
    vt::UIScrollView* Shop_Scene_ScrollView = nullptr;
    vt::UIPanel* Shop_Scene_Panel = nullptr;
    vt::Animation* Shop_Scene_GridAnimation = nullptr;
    // Eight entries for the eight scene skins (0-7). Shop_SceneBigItems has the same length, so a
    // ninth scene needs both arrays enlarged.
    std::array<ShopSceneItem*, 8> Shop_SceneItems{};
    vt::GameObject* Shop_SceneBig = nullptr;
    std::array<vt::GameObject*, 8> Shop_SceneBigItems{};
    vt::UIButton* Shop_ToSmallBtnScene = nullptr;
    vt::GameObject* Shop_Ball = nullptr;
    vt::UIScrollView* Shop_Ball_ScrollView = nullptr;
    vt::UIPanel* Shop_Ball_Panel = nullptr;
    // Six views serve 38 ball skins (0-37), so a view's place in this array does not say which
    // skin it shows: skin 20, for one, has no entry of its own.
    std::array<ShopBallItem*, kBallViews> Shop_BallItems{};
    vt::UIWrapContent* Shop_BallWrapContent = nullptr;
    vt::GameObject* Shop_UpgradeLevelContainer = nullptr;
    vt::UIButton* Shop_UpgradeLevel_UpgradeBtn = nullptr;
    vt::UILabel* Shop_UpgradeLevel_Cost = nullptr;
    vt::GameObject* Shop_UpgraleLevel_Max = nullptr;
    vt::UILabel* Shop_UpgradeLevel_CurrentBallCount = nullptr;
    vt::UILabel* Shop_UpgradeLevel_CurrentLevel = nullptr;

    // ---- the buy dialog ----
    vt::UIButton* BuyDialoge_WatchAdsBtn = nullptr;
    vt::UILabel* BuyDialoge_WatchAdsBtnInfo = nullptr;
    vt::UIButton* BuyDialoge_BuyNormalBtn = nullptr;
    vt::UILabel* BuyDialoge_BuyNormalBtnInfo = nullptr;
    vt::UISprite* BuyDialoge_MoneyType = nullptr;
    vt::UIButton* BuyDialoge_BackBtn = nullptr;
    vt::UIButton* BuyDialoge_PlusBtn = nullptr;
    vt::GameObject* BuyDialoge_PlusBtnEffect = nullptr;
    vt::UILabel* BuyDialoge_TotalTickets = nullptr;
    vt::Animation* BuyDialoge_Animation = nullptr;

    // ---- the ball packages ----
    vt::UIPanel* BallPackage_Container = nullptr;
    vt::GameObject* BallPackage_PackageInfo = nullptr;
    vt::UIButton* BallPackage_BackBtn = nullptr;
    vt::GameObject* BallPackage_BackBtnEffect = nullptr;
    vt::UIButton* BallPackage_BuyBtn = nullptr;
    vt::UILabel* BallPackage_Price = nullptr;
    vt::UIButton* BallPackage_WatchAdsBtn = nullptr;
    vt::UILabel* BallPackage_WathdAdsInfo = nullptr;
    vt::UILabel* BallPackage_Title = nullptr;

    // ---- the ball preview ----
    vt::UIPanel* BallPreView_Container = nullptr;
    vt::UISprite* BallPreView_Zhantai = nullptr;
    vt::UISprite* BallPreView_Ball = nullptr;
    vt::UIButton* BallPreView_BackBtn = nullptr;
    vt::GameObject* BallPreView_BackBtnEffect = nullptr;
    vt::UILabel* BallPreView_Price = nullptr;
    vt::GameObject* BallPreView_Tickets = nullptr;
    vt::GameObject* BallPreView_Owned = nullptr;

    // ---- opening and tabs ----
    void openShop();
    void Shop_BackBtnClick();
    void Shop_PlusBtnClick();
    void Shop_BuySceneSkinModeBtnClick();
    void Shop_BuyBallSkinModeBtnClick();
    void Shop_UpgradeLevelModeBtnClick();

    // ---- lists ----
    void RefreshShopScene() override;
    // Like RefreshShopScene, reachable through the callback interface as well as directly; the
    // ticket shop calls both after a restore with at least one grant.
    void RefreshShopBall() override;
    void RefreshShopBasic();
    // Has the shape of NGUI's wrap-content callback: the recycled object, its slot among the few
    // views, and the place in the long list it now stands for. Only the last can lead to a skin.
    void OnUpdateItem(vt::GameObject* item, int index, int realIndex);

    // ---- item buttons ----
    void Shop_BuySceneItemBuyClick(int index);
    void Shop_BuyBallItemBuyClick(int index);
    void equipBall(int index);
    void equipScene(int index);
    void Shop_ShowSceneBig(int index);
    void Shop_ToSmallBtnSceneClick();
    void Shop_ShowBallBig(int index);
    void BallPreView_Show(int index);
    void BallPreView_BackBtnClick();

    // ---- the upgrade ----
    void Shop_UpgradeLevel_UpgradeBtnClick();

    // ---- the buy dialog ----
    void ShowBuyDialoge(int index);
    void HideBuyDialoge();
    // Read-only view of a private flag, so only this class can change the hiding state.
    bool buyDialogHiding() const { return dialogHiding_; }
    void BuyDialoge_BuyNormalBtnClick();
    void BuyDialoge_WatchAdsBtnClick();
    // Goes straight to HideBuyDialoge, so a guard against a second press while the dialog closes
    // has to sit there, not here.
    void BuyDialoge_BackBtnClick() { HideBuyDialoge(); }
    void BuyDialoge_PlusBtnClick();

    // ---- the ball packages ----
    void BallPackage_Show(int index);
    void BallPackage_BuyBtnClick();
    void BallPackage_WatchAdsBtnClick();
    void BallPackage_BackBtnClick();
    void BallPackage_BuySuccess() override;

    // ---- the host's answers ----
    void BuyDialoge_WatchAdsBtnClickCallBack(bool scene, int index, bool unlocked) override;
    // The two video answers carry the item or package they concern and whether it was unlocked, so
    // they need not rely on the index fields, which may have changed since the request. The scene
    // package's answer below carries nothing.
    void BallPackage_WatchAdsBtnClickCallBack(int package, bool unlocked) override;
    void BuyDialoge_BuyScenePackageCallBack() override;
    void BuyLottery_WatchAdsBtnClickCallBack() override;
    void BuyLottery_BuyNormalBtnClickCallBack() override;
    bool whetherBuyScene() const override { return _whetherBuyScene; }
    bool whetherUnlockBallPackage() const override { return _whetherUnlockBallPackage; }
    // Defined out of line, unlike the two answers above: there is no lottery flag among this
    // class's fields to return.
    bool whetherBuyLottery() const override;

    // The banner swapped for the native advert while a dialog shows, and back (not with adverts
    // removed, nor on a small phone).
    static void bannerToNative();
    // Both swaps are static and so keep no state in a shop object; matching each one with its
    // opposite is up to the callers.
    static void nativeToBanner();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // What the item and dialog buttons do once the press guard lets them act.
    void equipBallNow(int index);
    void equipSceneNow(int index);
    void buyBallItem(int index);
    void buySceneItem(int index);
    void showSceneBig(int index);
    void showBallBig(int index);
    void upgradeAction();
    void buyNormalAction();
    void findWidgets();
    void hookHandlers();
    void setTab(int part);
    void refreshBuyDialogInfo();
    void unlockedInDialog();
    void packageUnlocked();
    void hidePackageControls();
    // A coroutine can hand control back before the dialog has gone, so code that follows a hide
    // should ask buyDialogHiding() instead of assuming it is finished.
    vt::Coroutine HideBuyDialogeCor();

    void backAction();
    void plusAction();
    void previewBackAction();
    void packageBackAction();

    bool dialogHiding_ = false;
};
