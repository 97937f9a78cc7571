/*
 * Runs the steps the in-game screens share: the way from a round's end to its window, the counting
 * up of won tickets, the pause, the gift, the round-end buttons and the way out. At a round's end
 * JudgeWhetherShowRate opens either the rate dialog or the advert path, and both finish in
 * openRoundEndWindow, which picks the window from two flags. Presses go through windows_, which is
 * handed the action as a callback. What differs per screen, such as PayGift, RevealButtons or
 * roundEndPart, is called through hooks. The window state is saved before a pause or rate dialog
 * and put back afterwards.
 */
#include "game/screens/InGameScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameState.h"
#include "game/foundation/MyMathTools.h"
#include "game/foundation/SceneFadeIn.h"
#include "game/foundation/SceneNames.h"
#include "game/hall/MainSceneUIController.h"
#include "game/lane/AllSpawnPoolRoot.h"

using vt::Coroutine;
using vt::GameObject;
using vt::Ref;

namespace {

// An unset or dead reference is skipped, so a screen may lack some of these widgets.
void show(const Ref<GameObject>& r, bool on) {
    if (GameObject* o = r.get()) o->setActive(on);
}
void play(AudioName name) {
    if (AudioController::instance) AudioController::instance->playClip(name);
}
void stop(AudioName name) {
    if (AudioController::instance) AudioController::instance->stopClip(name);
}
void fade() {
    if (SceneFadeIn::instance) SceneFadeIn::instance->reset(SceneFadeIn::kNormalStep);
}

}  // namespace

void InGameScreen::reportWindow(const char* name) {
    // Listed once it has opened and the fade over it has cleared, so a screenshot taken then shows it
    // whole (the fade's frames run at any time scale).
    reports_.push_back({name, vt::Time::unscaledTimeAsDouble() + kWindowOpenSeconds});
    flushReports(false);
}

// Stops at the first report that is not yet due. That is enough because reportWindow adds the same
// delay to each entry, so the queue is already in order of due time. With `all` set, the waiting
// time is ignored and the queue is emptied.
void InGameScreen::flushReports(bool all) {
    const double now = vt::Time::unscaledTimeAsDouble();
    while (!reports_.empty() && (all || reports_.front().due <= now)) {
        InGameWindowPattern::ReportWindow(reports_.front().name);
        reports_.pop_front();
    }
}

// Larger wins move in larger steps so the count stays short: 1000 gives 10, 250 gives 2, 99 gives
// 2 and 19 gives 1. The step is at least 1, without which the count would never end.
int InGameScreen::CountStep(int win) {
    if (win >= 100) return win / 100;
    if (win >= 20) return 2;
    return 1;
}

// The counter goes up whichever branch is taken, and `n` keeps the value from before. A count of 0
// also passes the modulo test, so an unrated app gets the dialog there too.
void InGameScreen::JudgeWhetherShowRate() {
    GameDate::internalCheckWhetherAdsCacheReady();
    const int n = GameDate::adsCount;
    if (n % kRateEvery == 0 && !GameDate::WhetherHasRateApp) {
        ShowRateDialoge();
    } else {
        showAds_ = StartCoroutine(ShowAds(n));
    }
    GameDate::saveadsCount(n + 1);
}

Coroutine InGameScreen::ShowAds(int n) {
    const bool warn = [&] {
        if (GameDate::whetherRemoveAds) return false;
        if (interstitialDue() && n % kInterstitialEvery == 0) return true;
        // A round with no interstitial due can still get the warning by chance; only the ad
        // removal rules it out.
        return MyMathTools::isProbalilityTrue(kRoundEndAdvertChance);
    }();
    if (warn) {
        reportWindow("GameWindow_Ad");
        co_await windows_.ShowAdWarning(0);
        // Waits out the rest, on top of the warning's own time, before the round-end window opens.
        co_await vt::WaitForSeconds{InGameWindowPattern::kAfterAdWarningSeconds - InGameWindowPattern::kAdWarningSeconds};
    }
    showAds_ = {};
    openRoundEndWindow();
}

// Game over wins if both flags are set; with neither set, nothing opens.
void InGameScreen::openRoundEndWindow() {
    if (flag_ShowGameOver) {
        ShowGameOverAfterJudge();
    } else if (flag_ShowPassLevel) {
        ShowPassLevelAfterJudge();
    }
}

void InGameScreen::ShowRateDialoge() {
    fade();
    show(RateDialoge_E, GameDate::showEnglishVersion);
    show(RateDialoge_C, !GameDate::showEnglishVersion);
    show(GameWindow_Black, true);
    show(GameWindow_RateDialoge, true);
    preInGameWindowState = inGameWindowState;
    inGameWindowState = InGameWindowState::RateDialoge;
    reportWindow("GameWindow_RateDialoge");
}

void InGameScreen::RateDialoge_ConfirmBtnClick() {
    windows_.Click(RateDialoge_ConfirmBtnEffect.get(), [this] {
        GameDate::internalShowApp();
        InGameWindowPattern::GrantRateReward();
        HideRateDialoge();
    });
}

void InGameScreen::RateDialoge_CancelBtnClick() {
    windows_.Click(RateDialoge_CancelBtnEffect.get(), [this] { HideRateDialoge(); });
}

void InGameScreen::HideRateDialoge() {
    // A second press finds the state already changed and stops here, so the round-end window is
    // not opened twice.
    if (inGameWindowState != InGameWindowState::RateDialoge) return;
    fade();
    show(GameWindow_Black, false);
    show(GameWindow_RateDialoge, false);
    inGameWindowState = preInGameWindowState;
    openRoundEndWindow();
}

// Each call moves one step from the pending win to the shown total, so it has to be called
// repeatedly while a count runs. The plain win and the doubled part have their own pending amounts
// and may move in the same call.
void InGameScreen::RunTicketCounts() {
    auto move = [this](int& pending) {
        // The step is fixed from the first pending amount, not recalculated as it shrinks. Nothing
        // here clears the flag, so a later count keeps the old step unless the flag is reset
        // elsewhere.
        if (!flagCalculateStepOnce) {
            ticketCountChangeStep = CountStep(pending);
            flagCalculateStepOnce = true;
        }
        // Caps the last step so the total lands exactly: 305 moves by 3 for 101 calls, then by the
        // remaining 2.
        const int step = std::min(ticketCountChangeStep, pending);
        pending -= step;
        currentRoundShowTicketsInfo += step;
        ShowRoundEndTotal(std::to_string(currentRoundShowTicketsInfo));
        play(AudioName::TicketCountChange);
    };
    if (beginNumChangeHandle) {
        if (currentRoundWinTickets >= 1) {
            move(currentRoundWinTickets);
        } else {
            beginNumChangeHandle = false;
            // If the doubled part is still counting, the sound and the buttons are left to the
            // block below.
            if (!beginNumChangeHandleDouble) {
                stop(AudioName::TicketCountChange);
                RevealButtons();
            }
        }
    }
    if (beginNumChangeHandleDouble) {
        if (currentRoundWinTicketsCache >= 1) {
            move(currentRoundWinTicketsCache);
        } else {
            beginNumChangeHandleDouble = false;
            stop(AudioName::TicketCountChange);
            RevealButtons();
        }
    }
}

// ---------------------------------------------------------------- pause window

void InGameScreen::ShowPause() {
    if (AudioController::instance) AudioController::instance->musicMuteTrue();
    show(GameWindow_Pause, true);
    GameState::state = GameState::State::Pause;
    // Stops scaled time, so waits that follow the time scale stand still until a pause button's
    // press restores it.
    vt::Time::setTimeScale(0.0f);
    JudgePauseWindow();
    fade();
    preInGameWindowState = inGameWindowState;
    inGameWindowState = InGameWindowState::Pause;
    reportWindow("GameWindow_Pause");
}

void InGameScreen::Pause_ResumeBtnClick() {
    // HidePause does not touch the time scale; the restoreTimeScale option is what brings it back.
    windows_.Click(Pause_ResumeBtnEffect.get(), [this] { HidePause(); }, {.restoreTimeScale = true});
}

void InGameScreen::HidePause() {
    if (inGameWindowState != InGameWindowState::Pause) return;
    if (AudioController::instance) AudioController::instance->musicMuteFalse();
    show(GameWindow_Pause, false);
    GameState::state = GameState::State::InGame;
    fade();
    inGameWindowState = preInGameWindowState;
}

void InGameScreen::Pause_ExitBtnClick() {
    windows_.Click(Pause_ExitBtnEffect.get(), [this] { ExitBtnClick(); }, {.restoreTimeScale = true});
}

void InGameScreen::Pause_ShopBtnClick() {
    windows_.Click(Pause_ShopBtnEffect.get(), [this] { ShopBtnClick(); }, {.restoreTimeScale = true});
}

// ---------------------------------------------------------------- gift

void InGameScreen::RefreshGift() {
    const int count = GameDate::PlayCount;
    const bool ready = count > kGiftRounds - 1;
    if (vt::UIButton* gift = InGame_GiftBtn.get()) {
        gift->setInteractable(ready);
        if (vt::Animation* a = InGame_GiftBtnAnimation.get()) {
            if (ready) {
                if (!a->isPlaying()) a->play("GiftWobble");
            } else {
                a->stop();
            }
        }
        // Stopping the wobble can leave the button tilted, so it is set back to no rotation.
        if (!ready) gift->gameObject().transform().setLocalRotation(vt::Quat{1.0f, 0.0f, 0.0f, 0.0f});
        DrawGift(*gift, ready);
    }
    if (vt::UILabel* l = InGame_PlayCount.get()) l->setText(std::to_string(count) + "/" + std::to_string(kGiftRounds));
    if (vt::UISprite* bar = InGame_BarFore.get()) bar->setFillAmount(static_cast<float>(count) / kGiftRounds);
}

void InGameScreen::GiftBtnClick() {
    const InGameWindowPattern::Press press{.accept = [] { return GameState::state != GameState::State::Pause; }};
    const bool pressed = windows_.Click(InGame_GiftBtnEffect.get(), [this] {
        play(AudioName::StayOnLineGift);
        StartCoroutine(GiftPayCor());
        StartCoroutine(GiftEffectCor());
    }, press);
    // One press per gift: the button cannot be pressed again until the next one is due.
    if (pressed && InGame_GiftBtn) InGame_GiftBtn->setInteractable(false);
}

Coroutine InGameScreen::GiftPayCor() {
    co_await vt::WaitForSeconds{kGiftPayDelay};
    // Paid only while a gift is really due at the moment of paying: a second press, or one from
    // code, finds none.
    if (GameDate::PlayCount < kGiftRounds) co_return;
    PayGift();
    // The count is cleared before RefreshGift, which reads it to draw the gift as not ready.
    GameDate::savePlayCount(0);
    RefreshGift();
    show(InGame_Effect, true);
}

// Starts together with GiftPayCor, so its wait must be longer than kGiftPayDelay; otherwise the
// effect would be hidden before it is shown.
Coroutine InGameScreen::GiftEffectCor() {
    co_await vt::WaitForSeconds{kGiftEffectSeconds};
    show(InGame_Effect, false);
}

// ---------------------------------------------------------------- doubling, ad removal, window buttons

void InGameScreen::DoubleBtnClick() {
    windows_.Click(roundEndPart(flag_ShowPassLevel, RoundEndPart::DoubleBtnEffect), [this] {
        reportWindow("GameWindow_Ad");
        // The doubling flags are set in the callback given to the warning, while the button below
        // is hidden at once so the reward cannot be asked for again.
        windows_.StartAdWarning(1, [] {
            GameDate::whetherShowDialogeIfLoadFailed = true;
            GameDate::whetherDoubleReward = true;
        });
        if (GameObject* button = roundEndPart(flag_ShowPassLevel, RoundEndPart::DoubleBtn)) button->setActive(false);
    }, {.when = InGameWindowPattern::When::Now});
}

void InGameScreen::RemoveAdsBtnClick() {
    windows_.Click(roundEndPart(flag_ShowPassLevel, RoundEndPart::RemoveAdsBtnEffect), [this] {
        // Set before the purchase call, so an answer arriving during that call already finds it
        // true.
        _whetherBuyRemoveAds = true;
        GameDate::internalBuyItem(kRemoveAdsProduct);
    }, {.when = InGameWindowPattern::When::Now});
}

// Wraps a round-end button's own action: the counting sound and the celebration are ended first,
// as the player may leave before the count is done. The native advert is hidden as soon as the
// press is accepted, outside the wrapped action.
void InGameScreen::WindowButton(GameObject* effect, bool passLevel, InGameWindowPattern::Action then) {
    const bool pressed = windows_.Click(effect, [this, passLevel, then = std::move(then)] {
        stop(AudioName::TicketCountChange);
        if (GameObject* celebration = roundEndPart(passLevel, RoundEndPart::Effect)) celebration->setActive(false);
        then();
    });
    if (pressed && !GameDate::whetherRemoveAds && !GameDate::smallPhone) GameDate::internalHideAdmobNative();
}

// ---------------------------------------------------------------- banner and leaving

void InGameScreen::ShowBannerSlot() {
    // Hidden in both cases first, so a banner left from before does not remain once adverts are
    // removed.
    GameDate::internalHideAdmob();
    if (GameDate::whetherRemoveAds) {
        show(GameWindow_AdUnit, false);
    } else {
        show(GameWindow_AdUnit, true);
        GameDate::internalShowAdmob();
    }
}

void InGameScreen::LeaveFor(bool shop) {
    // Once this flag is down, further calls do nothing, so the place to return to is not changed
    // during a load.
    if (!windows_.sceneLoadOnce) return;
    if (!shop) {
        MainSceneUIController::currentScene = GameWindowState::Hall;
    } else {
        MainSceneUIController::currentScene = GameDate::ShopPart != 0 ? GameWindowState::ShopBuyScene : GameWindowState::ShopBuyBall;
    }
    if (AllSpawnPoolRoot::instance) AllSpawnPoolRoot::instance->retry();
    KeepPlaceOnLeaving();
    // Undoes the mute from ShowPause when the scene is left without passing through HidePause.
    if (AudioController::instance) AudioController::instance->musicMuteFalse();
    if (windows_.ShowLoading(std::string(SceneNames::Hall))) reportWindow("GameWindow_Loading");
    fade();
}
