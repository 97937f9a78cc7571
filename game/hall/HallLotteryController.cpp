/*
 * Runs the lottery window and the window for more lottery tickets. A press on Play leads to
 * playAction, which draws a sector and has ShopDeals settle it, then Step1 turns the wheel,
 * ShowTanChuang shows the prize and PopUpCor clears it away. flagCalOnce is false from the settled
 * draw until the prize appears; it blocks a second spin and selects which total the wheel's label
 * shows. MainSceneUIController::currentScene must be Lottery for the lights to blink and for a
 * spin to start. Host answers for adverts and purchases arrive through the shop controller and end
 * in showTotals.
 */
#include "game/hall/HallLotteryController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWrapContent.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameUtility.h"
#include "game/hall/HallShopController.h"
#include "game/hall/LotteryChooseItem.h"
#include "game/hall/MainSceneUIController.h"
#include "game/native/AdvertRequests.h"
#include "game/hall/ShopDeals.h"

using vt::GameObject;

namespace {
// A prize as the win panel says it: how many of what ("20 TICKETS", "1 HINT").
std::string prizeCount(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// The table of the wheel's prizes and their odds.
constexpr const char* kPrizeTable = "P_LanguageInfo";

}  // namespace

// ---------------------------------------------------------------------------------------------------
// creation

void HallLotteryController::Awake() {
    instance = this;
    findWidgets();
    hookHandlers();
    setUpLabels();
    if (MainSceneUIController* h = hall()) h->openLottery = [this] { ShowLottery(); };
}

// Awake can set the callback only if hall() already finds the main controller. This second try
// covers the other order of creation, and leaves a callback that is already there alone.
void HallLotteryController::Start() {
    if (MainSceneUIController* h = hall(); h && !h->openLottery) h->openLottery = [this] { ShowLottery(); };
}

// The pointer is cleared only while it still names this object, so a controller that goes late
// cannot wipe out a newer one.
void HallLotteryController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The mask belongs to the main hall and is shared. A spin turns it on in playAction and PopUpCor
// turns it off, so both ends of that pair have to run or the hall stays covered.
void HallLotteryController::setMask(bool on) const {
    if (MainSceneUIController* h = hall()) show(h->GameWindow_Mask, on);
}

void HallLotteryController::findWidgets() {
    using G = GameUtility;
    GameObject* self = &gameObject();
    GameWindow_Lottery = G::FindDeepChild(self, "GameWindow_Lottery");
    GameWindow_BuyLottery = G::FindDeepChild(self, "GameWindow_BuyLottery");
    if (!GameWindow_Lottery || !GameWindow_BuyLottery) vt::Log::error("Lottery: its windows are not in this hall");
    // Names such as "BackBtn", "effect" and "count" occur more than once, so each search starts
    // from the window, button or prize panel that owns the widget. A search from the root could
    // return the other window's button.
    if (GameObject* w = GameWindow_Lottery) {
        Lottery_BackBtn = G::FindDeepChild<vt::UIButton>(w, "BackBtn");
        Lottery_BackBtnEffect = G::FindDeepChild(of(Lottery_BackBtn), "effect");
        Lottery_PlusBtn = G::FindDeepChild<vt::UIButton>(w, "PlusBtn");
        Lottery_PlusBtnEffect = G::FindDeepChild(of(Lottery_PlusBtn), "effect");
        Lottery_TotalLottery = G::FindDeepChild<vt::UILabel>(w, "TotalLottery");
        Lottery_PlayBtn = G::FindDeepChild<vt::UIButton>(w, "PlayBtn");
        Lottery_HelpBtn = G::FindDeepChild<vt::UIButton>(w, "HelpBtn");
        Lottery_BulbHelpBtn = G::FindDeepChild<vt::UIButton>(w, "BulbHelpBtn");
        Lottery_BulbInstruct = G::FindDeepChild(w, "BulbInstruct");
        for (int k = 0; k < LotteryDraw::kSectors; ++k) {
            // Labels are found by sector number, such as "Item3count" and "Item3percent". The skin
            // sector has an odds label but no amount label, so its slot in Lottery_ItemCount stays
            // null and later loops must test for that.
            if (k != LotteryDraw::kSkinSector) {
                Lottery_ItemCount[static_cast<std::size_t>(k)] = G::FindDeepChild<vt::UILabel>(w, "Item" + std::to_string(k) + "count");
            }
            Lottery_ItemPercent[static_cast<std::size_t>(k)] = G::FindDeepChild<vt::UILabel>(w, "Item" + std::to_string(k) + "percent");
        }
        Lottery_Item6Icon = G::FindDeepChild<vt::UISprite>(w, "Item6Icon");
        if (GameObject* wheel = G::FindDeepChild(w, "Center")) Lottery_pan = &wheel->transform();
        if (GameObject* pointer = G::FindDeepChild(w, "Pointer")) Lottery_pointer = pointer->getComponent<vt::Animation>();
        Lottery_RedLight = G::FindDeepChild(w, "RedContainer");
        Lottery_YellowLight = G::FindDeepChild(w, "YellowContainer");
        Lottery_Reard = G::FindDeepChild(w, "RewardPanel");
        Lottery_Hint = G::FindDeepChild(Lottery_Reard, "Hint");
        Lottery_Lottery = G::FindDeepChild(Lottery_Reard, "Lottery");
        Lottery_Tickets = G::FindDeepChild(Lottery_Reard, "Tickets");
        Lottery_GoodItem = G::FindDeepChild(Lottery_Reard, "GoodItem");
        Lottery_HintCount = G::FindDeepChild<vt::UILabel>(Lottery_Hint, "count");
        Lottery_LotteryCount = G::FindDeepChild<vt::UILabel>(Lottery_Lottery, "count");
        Lottery_TicketsCount = G::FindDeepChild<vt::UILabel>(Lottery_Tickets, "count");
        Lottery_GooldItemInfo = G::FindDeepChild<vt::UISprite>(Lottery_GoodItem, "info");
        GameObject* grid = G::FindDeepChild(w, "Grid");
        Lottery_ChooseItemWrapContent = grid ? grid->getComponent<vt::UIWrapContent>() : nullptr;
        for (int i = 0; i < kChoiceViews; ++i) {
            Lottery_ChooseItems[static_cast<std::size_t>(i)] = G::FindDeepChild<LotteryChooseItem>(grid, std::to_string(i));
        }
    }
    if (GameObject* w = GameWindow_BuyLottery) {
        BuyLottery_BackBtn = G::FindDeepChild<vt::UIButton>(w, "BackBtn");
        BuyLottery_BackBtnEffect = G::FindDeepChild(of(BuyLottery_BackBtn), "effect");
        BuyLottery_WatchAdsBtn = G::FindDeepChild<vt::UIButton>(w, "WatchAdsBtn");
        BuyLottery_BuyNormalBtn = G::FindDeepChild<vt::UIButton>(w, "BuyNormalBtn");
        BuyLottery_BuyNormalPrice = G::FindDeepChild<vt::UILabel>(of(BuyLottery_BuyNormalBtn), "info");
        BuyLottery_TotalLottery = G::FindDeepChild<vt::UILabel>(w, "TotalLottery");
        GameObject* frame = G::FindDeepChild(w, "Frame");
        BuyLottery_Animation = frame ? frame->getComponent<vt::Animation>() : nullptr;
    }
}

void HallLotteryController::hookHandlers() {
    hook(Lottery_BackBtn, [this] { Lottery_BackBtnClick(); });
    hook(Lottery_PlusBtn, [this] { Lottery_PlusBtnClick(); });
    hook(Lottery_PlayBtn, [this] { Lottery_PlayBtnClick(); });
    hook(Lottery_HelpBtn, [this] { Lottery_HelpBtnClick(); });
    hook(Lottery_BulbHelpBtn, [this] { Lottery_BulbHelpBtnClick(); });
    hook(BuyLottery_BackBtn, [this] { BuyLottery_BackBtnClick(); });
    hook(BuyLottery_WatchAdsBtn, [this] { BuyLottery_WatchAdsBtnClick(); });
    hook(BuyLottery_BuyNormalBtn, [this] { BuyLottery_BuyNormalBtnClick(); });
    if (Lottery_ChooseItemWrapContent) {
        Lottery_ChooseItemWrapContent->minIndex = 0;
        // Both limits are inclusive, hence the count minus one. The list holds few views and hands
        // them to OnUpdateLotteryItem with a new realIndex as it scrolls, so a view's name says
        // nothing about which choice it shows.
        Lottery_ChooseItemWrapContent->maxIndex = GameDate::lotteryChoiceCount - 1;
        Lottery_ChooseItemWrapContent->onInitializeItem = [this](GameObject* item, int index, int realIndex) {
            OnUpdateLotteryItem(item, index, realIndex);
        };
    }
}

// 1. The counts, the odds (recomputed for what is owned) and their labels, the prize's icon.
void HallLotteryController::setUpLabels() {
    for (int k = 0; k < LotteryDraw::kSectors; ++k) {
        if (vt::UILabel* count = Lottery_ItemCount[static_cast<std::size_t>(k)]) {
            count->setText("X" + std::to_string(ShopDeals::lotteryAmount(k)));
        }
    }
    // This fills `area`, the odds texts and the prize icon before the window is first opened. The
    // odds labels get their text here but stay hidden until Help is pressed.
    RefreshLotteryItem();
    showPercentLabels(false);
}

// Everything that depends on the chosen skin is rebuilt together: the odds in `area`, their
// labels, the icon on the wheel and the list's views. Call it after the choice or the owned skins
// change, or the texts and the next draw would disagree with what is stored.
void HallLotteryController::RefreshLotteryItem() {
    area = LotteryDraw::odds(GameDate::LotteryChoosedIndex);
    for (int k = 0; k < LotteryDraw::kSectors; ++k) {
        if (vt::UILabel* percent = Lottery_ItemPercent[static_cast<std::size_t>(k)]) {
            percent->setText(LotteryDraw::percentText(area, k));
        }
    }
    if (Lottery_Item6Icon) Lottery_Item6Icon->setSpriteName(LotteryChooseItem::spriteOf(GameDate::LotteryChoosedIndex));
    for (LotteryChooseItem* view : Lottery_ChooseItems) {
        if (view && !view->_workOnce) view->RefrshCurrent();
    }
}

void HallLotteryController::OnUpdateLotteryItem(GameObject* item, int, int realIndex) {
    if (!item || realIndex < 0 || realIndex >= GameDate::lotteryChoiceCount) return;
    if (auto* view = item->getComponent<LotteryChooseItem>()) view->RefreshSelf(realIndex, GameDate::LotteryChoosedIndex);
}

void HallLotteryController::showPercentLabels(bool on) {
    for (vt::UILabel* percent : Lottery_ItemPercent) show(of(percent), on);
}

// During a spin the stored total already contains the prize, so the wheel's label shows
// shownLottery_ instead. With 5 lottery tickets at the press it reads 4 until the prize appears,
// whatever was won. The other window's label takes the stored total directly.
void HallLotteryController::showTotals() {
    const std::string total = std::to_string(flagCalOnce ? GameDate::totalLottery : shownLottery_);
    if (Lottery_TotalLottery) Lottery_TotalLottery->setText(total);
    if (BuyLottery_TotalLottery) BuyLottery_TotalLottery->setText(std::to_string(GameDate::totalLottery));
}

// ---------------------------------------------------------------------------------------------------
// 2. opening and closing

void HallLotteryController::ShowLottery() {
    // Set before the window is shown, because Update and playAction both test currentScene; with
    // another value the lights stand still and Play does nothing.
    MainSceneUIController::currentScene = GameWindowState::Lottery;
    RefreshLotteryItem();
    showTotals();
    showWindow(GameWindow_Lottery);
}

// The odds labels are hidden again here, since Help only turns them on and has no timer of its
// own. The next opening therefore starts without them.
void HallLotteryController::HideLottery() {
    showPercentLabels(false);
    MainSceneUIController::currentScene = GameWindowState::Hall;
    show(GameWindow_Lottery, false);
}

void HallLotteryController::Lottery_BackBtnClick() {
    if (!flagCalOnce) return;  // under the mask while the wheel turns
    GameDate::internalEscapseCanWork(true);
    press(Lottery_BackBtnEffect, [this] { backAction(); });
}

void HallLotteryController::backAction() {
    fade();
    HideLottery();
}

void HallLotteryController::Lottery_PlusBtnClick() {
    press(Lottery_PlusBtnEffect, [this] { plusAction(); });
}

void HallLotteryController::plusAction() { ShowBuyLottery(); }

void HallLotteryController::Lottery_HelpBtnClick() { showPercentLabels(true); }

void HallLotteryController::Lottery_BulbHelpBtnClick() {
    // The bulb's text being visible doubles as the sign that its timer is running. A further press
    // is ignored, so two timers never overlap and the first cannot cut a later showing short.
    if (!Lottery_BulbInstruct || Lottery_BulbInstruct->activeSelf()) return;
    show(Lottery_BulbInstruct, true);
    StartCoroutine(BulbHelpCor());
}

vt::Coroutine HallLotteryController::BulbHelpCor() {
    co_await vt::WaitForSeconds{kBulbHelpSeconds};
    show(Lottery_BulbInstruct, false);
}

// ---------------------------------------------------------------------------------------------------
// 3. lights

void HallLotteryController::Update() {
    // The countdown stands still while another screen is current. Each light is flipped from its
    // own state, so the two alternate only when they start out opposite. A changed step takes hold
    // at the next flip: after a spin starts, the running countdown of up to 0.5 s ends first and
    // then the lights change every 0.2 s.
    if (MainSceneUIController::currentScene != GameWindowState::Lottery) return;
    Lottery_TwinkleTime -= vt::Time::deltaTime();
    if (Lottery_TwinkleTime < 0.0f) {
        if (Lottery_YellowLight) show(Lottery_YellowLight, !Lottery_YellowLight->activeSelf());
        if (Lottery_RedLight) show(Lottery_RedLight, !Lottery_RedLight->activeSelf());
        Lottery_TwinkleTime = Lottery_TwinkleTimeStep;
    }
}

// ---------------------------------------------------------------------------------------------------
// 4-7. a spin

void HallLotteryController::Lottery_PlayBtnClick() {
    press(nullptr, [this] { playAction(); });
}

// The order matters here: all checks come first, then the draw is settled, and only then do the
// mask, the pointer and the wheel react. A return before that point leaves the screen ready for
// another press.
void HallLotteryController::playAction() {
    // The wheel may have begun to close since the press.
    if (!GameWindow_Lottery || !GameWindow_Lottery->activeSelf() ||
        MainSceneUIController::currentScene != GameWindowState::Lottery) {
        return;
    }
    // 1.
    if (GameDate::totalLottery <= 0) {
        // With no lottery ticket left, Play leads to the window that offers more instead of doing
        // nothing.
        ShowBuyLottery();
        return;
    }
    // 2.
    if (!flagCalOnce) return;
    // The draw and its prize are stored now, with the spent ticket; the wheel only shows them.
    area = LotteryDraw::odds(GameDate::LotteryChoosedIndex);
    // Without its prize table the wheel has nothing to pay: it does not spin, and takes no ticket.
    if (!PrototypeManagerCenter::TableLoaded(kPrizeTable) || LotteryDraw::range(area) <= 0) {
        vt::Log::errorf("Lottery: the prize table %s is missing or damaged; the wheel does not spin and no lottery "
                        "ticket is taken",
                        kPrizeTable);
        GameDate::internalShowDialoge("The lottery cannot be played: its prize list is missing or damaged.");
        return;
    }
    const int drawn = LotteryDraw::Get(area);
    // Read before playLottery, which takes the ticket and may add lottery tickets as the prize.
    // Read afterwards, the total would give the prize away.
    const int before = GameDate::totalLottery;
    // Any result but Done ends here, before targetID, the mask or flagCalOnce change, so a refused
    // draw leaves no half-started spin.
    if (ShopDeals::playLottery(drawn) != ShopDeals::Result::Done) return;
    targetID = drawn;
    shownLottery_ = before - 1;
    // 3.
    setMask(true);
    if (Lottery_pointer) Lottery_pointer->play("PointerTick");
    // This has to come before showTotals below, which uses the flag to pick shownLottery_ over the
    // stored total.
    flagCalOnce = false;
    Lottery_TwinkleTimeStep = kSpinTwinkle;
    showTotals();
    StartCoroutine(Step1());
}

// The turn takes 4.5 s but the wait after it starts is 5 s, so the wheel rests for half a second
// before the prize. Counted from the settled draw, the wheel moves from 0.2 s to 4.7 s and the
// prize comes at 5.2 s. If kSpinSeconds is raised, kSpinWait must stay above it or the prize would
// appear over a moving wheel.
vt::Coroutine HallLotteryController::Step1() {
    // 1.
    co_await vt::WaitForSeconds{kSpinDelay};
    // 2.
    play(AudioName::lotteryBg);
    // 3. From where the wheel stands (read as 0-360) three turns backwards beyond the target.
    if (Lottery_pan) {
        step01StartRos = LotteryDraw::normalised(Lottery_pan->localEulerAngles().z);
        Lottery_pan->setLocalEulerAngles({0.0f, 0.0f, step01StartRos});
        const float target = LotteryDraw::targetAngleRandom(targetID) - LotteryDraw::kExtraDegrees;
        vt::Transform* wheel = Lottery_pan;
        vt::Tweens::value(step01StartRos, target, kSpinSeconds, [wheel](float z) {
            wheel->setLocalEulerAngles({0.0f, 0.0f, z});
        }).setEase(vt::Ease::InOutQuad).setTarget(wheel->gameObject());
    }
    // 4.
    co_await vt::WaitForSeconds{kSpinWait};
    if (AudioController::instance) AudioController::instance->stopClip(AudioName::lotteryBg);
    ShowTanChuang();
}

// Nothing is paid here; the amount is looked up again from targetID for display. The flag is set
// first so that showTotals further down reads the stored total, prize included. The mask stays on
// for the two seconds of PopUpCor, so Play remains covered although spinning() is already false.
void HallLotteryController::ShowTanChuang() {
    flagCalOnce = true;
    Lottery_TwinkleTimeStep = kIdleTwinkle;
    const int n = ShopDeals::lotteryAmount(targetID);
    // The sectors split into hints (0 and 4), lottery tickets (2), the chosen skin, and tickets
    // (1, 3, 5 and 7). These conditions and the cases of the switch must be changed together, or a
    // panel would show with a text left from an earlier spin.
    show(Lottery_Hint, targetID == 0 || targetID == 4);
    show(Lottery_Lottery, targetID == 2);
    show(Lottery_GoodItem, targetID == LotteryDraw::kSkinSector);
    show(Lottery_Tickets, targetID == 1 || targetID == 3 || targetID == 5 || targetID == 7);
    switch (targetID) {
        case 0:
        case 4:
            if (Lottery_HintCount) Lottery_HintCount->setText(prizeCount(n, "HINT", "HINTS"));
            break;
        case 2:
            if (Lottery_LotteryCount) Lottery_LotteryCount->setText(prizeCount(n, "LOTTERY TICKET", "LOTTERY TICKETS"));
            break;
        case LotteryDraw::kSkinSector:
            if (Lottery_GooldItemInfo) Lottery_GooldItemInfo->setSpriteName(LotteryChooseItem::spriteOf(GameDate::LotteryChoosedIndex));
            // Winning the skin changes what is owned and with it the odds. RefreshShopBall also
            // ends in this call, but the direct one keeps the wheel correct when there is no shop
            // controller.
            RefreshLotteryItem();
            if (HallShopController* shop = HallShopController::instance) {
                shop->RefreshShopBall();
                shop->RefreshShopScene();
            }
            break;
        default:
            if (Lottery_TicketsCount) Lottery_TicketsCount->setText(prizeCount(n, "TICKET", "TICKETS"));
            break;
    }
    showTotals();
    showWindow(Lottery_Reard);
    play(AudioName::reward);
    StartCoroutine(PopUpCor());
}

vt::Coroutine HallLotteryController::PopUpCor() {
    co_await vt::WaitForSeconds{kPopUpSeconds};
    show(Lottery_Reard, false);
    setMask(false);
}

// ---------------------------------------------------------------------------------------------------
// 9. lottery tickets

void HallLotteryController::ShowBuyLottery() {
    fade();
    GameDate::internalCheckWhetherAdsCacheReady();
    // Paired with nativeToBanner in HideBuyLotteryCor, which swaps the adverts back once the
    // window has closed.
    HallShopController::bannerToNative();
    buyHiding_ = false;
    showTotals();
    if (BuyLottery_BuyNormalPrice) {
        // Until a price text is there the button reads "Loading"; the text is picked at each
        // opening, so a price that arrives later shows the next time.
        BuyLottery_BuyNormalPrice->setText(GameDate::lotteryPrice.empty() ? std::string("Loading") : GameDate::lotteryPrice);
    }
    showWindow(GameWindow_BuyLottery);
    if (BuyLottery_Animation) BuyLottery_Animation->play("GameWindow_BuyDialoge_Show");
}

void HallLotteryController::HideBuyLottery() {
    // A second Back press during the closing animation, or a call while the window is not open,
    // ends here. Without this test two closing coroutines could run and swap the adverts twice.
    if (buyHiding_ || !GameWindow_BuyLottery || !GameWindow_BuyLottery->activeSelf()) return;
    buyHiding_ = true;
    _whetherBuyLottery = false;
    if (BuyLottery_Animation) BuyLottery_Animation->play("GameWindow_BuyDialoge_Hide");
    StartCoroutine(HideBuyLotteryCor());
}

vt::Coroutine HallLotteryController::HideBuyLotteryCor() {
    // The window stays active while its closing animation plays; switching it off at once would
    // cut the animation. buyHiding_ is released last, so the buttons stay dead for the whole wait.
    co_await vt::WaitForSeconds{HallShopController::kDialogHideSeconds};
    HallShopController::nativeToBanner();
    show(GameWindow_BuyLottery, false);
    fade();
    buyHiding_ = false;
}

void HallLotteryController::BuyLottery_BackBtnClick() {
    press(BuyLottery_BackBtnEffect, [this] { buyBackAction(); });
}

void HallLotteryController::buyBackAction() { HideBuyLottery(); }

void HallLotteryController::BuyLottery_WatchAdsBtnClick() {
    if (buyHiding_) return;
    press(nullptr, [this] {
        // Tested again because the action runs after the press itself, and the window may have
        // begun to close in between.
        if (buyHiding_) return;
        if (MainSceneUIController* h = hall()) h->ShowAdWarningFor({.kind = AdvertKind::Lottery});
    }, HostRequests::Kind::Video);
}

void HallLotteryController::BuyLottery_BuyNormalBtnClick() {
    if (buyHiding_) return;
    press(nullptr, [this] {
        if (buyHiding_) return;
        // Raised before the purchase request, so an answer that comes back at once already finds
        // it. The shop controller reports it through whetherBuyLottery, and HideBuyLottery lowers
        // it.
        _whetherBuyLottery = true;
        GameDate::internalBuyItem("zelkor_tobbinax_lottery");
    }, HostRequests::Kind::Purchase);
}

// The lottery tickets are stored already (AdvertRequests); the window shows the new totals.
void HallLotteryController::BuyLottery_WatchAdsBtnClickCallBack() { showTotals(); }

void HallLotteryController::BuyLottery_BuyNormalBtnClickCallBack() { showTotals(); }
