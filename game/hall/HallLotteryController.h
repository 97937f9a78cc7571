#pragma once
// The hall's lottery wheel: eight sectors with the info table's odds, the prize skin chosen from all
// 46, the spin to the drawn sector and its pop-up, the lights, and the window that sells lottery
// tickets or gives two for an advert. A spin is drawn and paid when Play is pressed, in one store
// transaction with its spent ticket; the spin and the pop-up only show it, so an app killed mid-spin
// keeps both. It lives on the hall's root beside MainSceneUIController and hooks itself in.
#include <array>

#include "engine/core/Coroutine.h"
#include "game/hall/HallWindowController.h"
#include "game/hall/LotteryDraw.h"

namespace vt {
class Animation;
class GameObject;
class Transform;
class UIButton;
class UILabel;
class UISprite;
class UIWrapContent;
}  // namespace vt
class LotteryChooseItem;

class HallLotteryController final : public HallWindowController {
public:
    static inline HallLotteryController* instance = nullptr;

    static constexpr float kSpinDelay = 0.2f;
    static constexpr float kSpinSeconds = 4.5f;
    static constexpr float kSpinWait = 5.0f;
    static constexpr float kPopUpSeconds = 2.0f;
    static constexpr float kIdleTwinkle = 0.5f;
    static constexpr float kSpinTwinkle = 0.2f;
    static constexpr float kBulbHelpSeconds = 1.5f;
    static constexpr int kChoiceViews = 6;

    // ---- state ----
    LotteryDraw::Odds area{};
    int targetID = 0;
    bool flagCalOnce = true;  // no spin running
    float step01StartRos = 0.0f;
    float Lottery_TwinkleTimeStep = kIdleTwinkle;
    float Lottery_TwinkleTime = kIdleTwinkle;
    bool _whetherBuyLottery = false;

    // ---- the wheel's window ----
    vt::GameObject* GameWindow_Lottery = nullptr;
    vt::UIButton* Lottery_BackBtn = nullptr;
    vt::GameObject* Lottery_BackBtnEffect = nullptr;
    vt::UIButton* Lottery_PlusBtn = nullptr;
    vt::GameObject* Lottery_PlusBtnEffect = nullptr;
    vt::UILabel* Lottery_TotalLottery = nullptr;
    vt::UIButton* Lottery_PlayBtn = nullptr;
    vt::UIButton* Lottery_HelpBtn = nullptr;
    vt::UIButton* Lottery_BulbHelpBtn = nullptr;
    vt::GameObject* Lottery_BulbInstruct = nullptr;
    std::array<vt::UILabel*, LotteryDraw::kSectors> Lottery_ItemCount{};    // none for sector 6
    std::array<vt::UILabel*, LotteryDraw::kSectors> Lottery_ItemPercent{};
    vt::UISprite* Lottery_Item6Icon = nullptr;
    vt::Transform* Lottery_pan = nullptr;
    vt::Animation* Lottery_pointer = nullptr;
    vt::GameObject* Lottery_RedLight = nullptr;
    vt::GameObject* Lottery_YellowLight = nullptr;
    vt::GameObject* Lottery_Reard = nullptr;
    vt::GameObject* Lottery_Hint = nullptr;
    vt::GameObject* Lottery_Lottery = nullptr;
    vt::GameObject* Lottery_Tickets = nullptr;
    vt::GameObject* Lottery_GoodItem = nullptr;
    vt::UILabel* Lottery_HintCount = nullptr;
    vt::UILabel* Lottery_LotteryCount = nullptr;
    vt::UILabel* Lottery_TicketsCount = nullptr;
    vt::UISprite* Lottery_GooldItemInfo = nullptr;
    std::array<LotteryChooseItem*, kChoiceViews> Lottery_ChooseItems{};
    vt::UIWrapContent* Lottery_ChooseItemWrapContent = nullptr;

    // ---- the lottery tickets' window ----
    vt::GameObject* GameWindow_BuyLottery = nullptr;
    vt::UIButton* BuyLottery_BackBtn = nullptr;
    vt::GameObject* BuyLottery_BackBtnEffect = nullptr;
    vt::UIButton* BuyLottery_WatchAdsBtn = nullptr;
    vt::UIButton* BuyLottery_BuyNormalBtn = nullptr;
    vt::UILabel* BuyLottery_BuyNormalPrice = nullptr;
    vt::UILabel* BuyLottery_TotalLottery = nullptr;
    vt::Animation* BuyLottery_Animation = nullptr;

    void ShowLottery();
    void HideLottery();
    void Lottery_BackBtnClick();
    void Lottery_PlusBtnClick();
    void Lottery_PlayBtnClick();
    void Lottery_HelpBtnClick();
    void Lottery_BulbHelpBtnClick();
    vt::Coroutine Step1();
    void ShowTanChuang();
    bool spinning() const { return !flagCalOnce; }
    // The odds again (the chosen prize, what is owned) and every label and view that shows them.
    void RefreshLotteryItem();
    void OnUpdateLotteryItem(vt::GameObject* item, int index, int realIndex);

    void ShowBuyLottery();
    void HideBuyLottery();
    void BuyLottery_BackBtnClick();
    void BuyLottery_WatchAdsBtnClick();
    void BuyLottery_BuyNormalBtnClick();
    void BuyLottery_WatchAdsBtnClickCallBack();
    void BuyLottery_BuyNormalBtnClickCallBack();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void playAction();
    void findWidgets();
    void hookHandlers();
    void setUpLabels();
    void showTotals();
    void showPercentLabels(bool on);
    void setMask(bool on) const;
    vt::Coroutine PopUpCor();
    vt::Coroutine BulbHelpCor();
    vt::Coroutine HideBuyLotteryCor();

    void backAction();
    void plusAction();
    void buyBackAction();

    // What the spin shows until its pop-up: the total before the prize was added.
    int shownLottery_ = 0;
    bool buyHiding_ = false;
};
