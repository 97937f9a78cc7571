#pragma once
// What the lane and helix screens do alike: the widgets both find by name (the windows, the pause
// window's shared settings, the gift, the rate dialog and the make-up of the two round-end windows),
// a new round's reset, the pause window's way in and out with its shared settings, the gift and its
// progress, and, once a round has ended, the rate dialog every few rounds (or the advert warning by
// chance) before the game-over or pass-level window, the window's filling, the count that moves the
// round's tickets into the shown total, its buttons, and the window list of the run report. Each
// screen finds and fills its own widgets and settings on top; this keeps the rest in one place.
#include <deque>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/foundation/GameUtility.h"
#include "game/native/ModeScreenCallbacks.h"
#include "game/screens/InGameWindowPattern.h"
#include "game/screens/InGameWindowState.h"

namespace vt {
class Animation;
class UIButton;
class UILabel;
class UIPanel;
class UISlider;
class UISprite;
}  // namespace vt

class InGameScreen : public vt::Behaviour, public ModeScreenCallbacks {
public:
    // ---- tuning ----
    static constexpr float kCountDelay = 1.5f;  // from the window to the reward count
    static constexpr float kPauseAdvertChance = 0.7f;
    static constexpr float kRoundEndAdvertChance = 0.4f;
    static constexpr int kRateEvery = 5;
    static constexpr int kInterstitialEvery = 3;
    static constexpr float kWindowOpenSeconds = 0.6f;
    static constexpr float kGiftPayDelay = 0.5f;
    static constexpr float kGiftEffectSeconds = 2.0f;
    static constexpr int kGiftTickets = 100;
    static constexpr int kGiftRounds = 10;
    static constexpr const char* kRemoveAdsProduct = "zelkor_tobbinax_removeads";

    // ---- window state ----
    InGameWindowState inGameWindowState = InGameWindowState::Null;
    // Keys and pads move the focus over a window's buttons while one shows, and play the round when
    // none does (each frame).
    void KeepFocusOnWindows() const;
    InGameWindowState preInGameWindowState = InGameWindowState::Null;
    bool flag_ShowGameOver = false;
    bool flag_ShowPassLevel = false;
    bool _whetherBuyRemoveAds = false;

    // ---- round-end reward ----
    int currentRoundWinTickets = 0;
    int currentRoundWinTicketsCache = 0;
    int currentRoundShowTicketsInfo = 0;
    int ticketCountChangeStep = 1;
    bool flagCalculateStepOnce = false;
    bool beginNumChangeHandle = false;
    bool beginNumChangeHandleDouble = false;

    // ---- widgets (found by name) ----
    vt::Ref<vt::GameObject> GameWindow_GameOver, GameWindow_PassLevel, GameWindow_Pause, GameWindow_InGame,
        GameWindow_Black, GameWindow_RateDialoge, GameWindow_Mask, GameWindow_Loading, GameWindow_Ad, GameWindow_AdUnit;
    vt::Ref<vt::UIButton> Pause_ResumeBtn, Pause_ExitBtn, Pause_ShopBtn, Pause_VibrateBtn, Pause_TrailBtn;
    vt::Ref<vt::GameObject> Pause_ResumeBtnEffect, Pause_ExitBtnEffect, Pause_ShopBtnEffect, Pause_VibrateBtnEffect,
        Pause_TrailBtnEffect, Pause_Vibrate, Pause_TrailOn;
    vt::Ref<vt::UISprite> Pause_VibrateBtnSprite;
    vt::Ref<vt::UISlider> Pause_SoundSlider, Pause_MusicSlider, Pause_Sensitivity;
    vt::Ref<vt::UIButton> InGame_GiftBtn;
    vt::Ref<vt::GameObject> InGame_GiftBtnEffect, InGame_Effect;
    vt::Ref<vt::Animation> InGame_GiftBtnAnimation;
    vt::Ref<vt::UILabel> InGame_PlayCount;
    vt::Ref<vt::UISprite> InGame_BarFore;
    vt::Ref<vt::UIButton> RateDialoge_ConfirmBtn, RateDialoge_CancelBtn;
    vt::Ref<vt::GameObject> RateDialoge_ConfirmBtnEffect, RateDialoge_CancelBtnEffect, RateDialoge_E, RateDialoge_C;
    vt::Ref<vt::UISprite> jindu;

    // The game-over and pass-level windows share their make-up (a screen may add its own parts).
    struct RoundEndWidgets {
        vt::Ref<vt::UIPanel> Widget;
        vt::Ref<vt::UILabel> Score, Tickets, ToTalTickets, RemoveAdsPrice;
        vt::Ref<vt::UIButton> ExitBtn, ShopBtn, RetryBtn, NextLevelBtn, RemoveAdsBtn, DoubleBtn;
        vt::Ref<vt::GameObject> ExitBtnEffect, ShopBtnEffect, RetryBtnEffect, NextLevelBtnEffect, RemoveAdsBtnEffect,
            DoubleBtnEffect, Effect;
    };

    // ---- pause window (Resume, Exit and Shop set the time scale back to 1 first; the toggles act
    // at once: the window is open at time scale 0, where a delayed action would wait) ----
    void Pause_ResumeBtnClick();
    void Pause_ExitBtnClick();
    void Pause_ShopBtnClick();
    void Pause_VibrateBtnClick();
    void Pause_TrailBtnClick();
    void Pause_SoundChange(float value);
    void Pause_MusicChange(float value);
    virtual void Pause_SensitivityChange(float value) = 0;

    // The game put in the background during a round (the phone locked, the tab hidden): the pause
    // window opens at once, as the bar's Pause opens it but with no advert first, and the round waits
    // there for Resume when the game comes back. Any other window stays as it is.
    void OnApplicationPause(bool paused) override;

    // ---- gift: ready after kGiftRounds rounds, one press pays it ----
    void RefreshGift();
    void GiftBtnClick();

    // ---- round end ----
    // Every kRateEvery-th round end asks for a rating; the others may show an advert first. Then the
    // window of the round end opens.
    void JudgeWhetherShowRate();
    void ShowRateDialoge();
    void HideRateDialoge();
    void RateDialoge_ConfirmBtnClick();
    void RateDialoge_CancelBtnClick();
    // The open window's Double button: the warning, then a video that pays the round's tickets again.
    void DoubleBtnClick();
    void RemoveAdsBtnClick();
    // Fill and open the window; its reward count starts kCountDelay later.
    void ShowGameOverAfterJudge();
    void ShowPassLevelAfterJudge();
    // Tickets moved per frame by the counts of a reward of `win`.
    static int CountStep(int win);

    // ---- round-end window buttons (each through the press pattern) ----
    void GameOver_ExitBtnClick();
    void GameOver_ShopBtnClick();
    void GameOver_RetryBtnClick();
    void PassLevel_ExitBtnClick();
    void PassLevel_ShopBtnClick();
    void PassLevel_NextLevelBtnClick();

    // ---- called by the host's answers ----
    void CacheVedioAdsReady() override {}
    bool whetherBuyRemoveAds() const override { return _whetherBuyRemoveAds; }
    void RemoveAdsBtnClickCallBack() override;

    InGameWindowPattern& windows() { return windows_; }

protected:
    // `screenName` names the screen in the log's lines about widgets it did not find.
    InGameScreen(const char* screenName, InGameWindowPattern::Timing timing)
        : screenName_(screenName), windows_(*this, timing) {}

    // ---- finding widgets by name (a missing one is logged and left empty) ----
    template <class T>
    vt::Ref<T> find(const vt::GameObject* parent, const char* name) const {
        T* found = GameUtility::FindDeepChild<T>(parent, name);
        if (!found) logMissing(parent, name);
        return vt::Ref<T>(found);
    }
    vt::Ref<vt::GameObject> findObject(const vt::GameObject* parent, const char* name) const;
    // The press effect of a button: its child "effect".
    vt::Ref<vt::GameObject> effectOf(const vt::Ref<vt::UIButton>& button) const;
    void logMissing(const vt::GameObject* parent, const char* name) const;
    // Finds the shared widgets below the screen's object and sets up the press pattern's mask, advert
    // notice and loading window.
    void bindSharedWidgets();
    // Adds the handlers of the shared buttons and sliders (once the screen has found its widgets).
    void bindSharedButtons();
    // Adds `handler` to the button's click list; a button not found is passed over.
    static void onClick(const vt::Ref<vt::UIButton>& button, std::function<void()> handler);
    // The shared make-up of the game-over (or pass-level) window.
    void bindRoundEndWindow(bool passLevel, RoundEndWidgets& w) const;

    template <class T>
    static void show(const vt::Ref<T>& r, bool on) {
        if (T* t = r.get()) {
            if constexpr (std::is_same_v<T, vt::GameObject>) {
                t->setActive(on);
            } else {
                t->gameObject().setActive(on);
            }
        }
    }
    static void show(vt::GameObject* o, bool on) {
        if (o) o->setActive(on);
    }
    static void setText(const vt::Ref<vt::UILabel>& label, std::string text);
    static void fade();

    // A new round: the banner slot, the gift, every window shut, the state and time scale back, and
    // this round end's counts and guards started over.
    void ResetScreen();

    // ---- pause window ----
    // The pause button: maybe an advert first, then (if the round still runs) the window.
    void PressPause(vt::GameObject* effect);
    // Stops the round's play as the pause window opens.
    virtual void PauseRound() {}
    void ShowPause();
    void HidePause();
    // Shows the player's settings in the pause window.
    virtual void JudgePauseWindow() = 0;
    // The settings both screens' pause windows show: volumes, vibration and trail.
    void JudgeSharedPauseSettings();
    // A new round's banner slot: shown with its advert unless the player removed adverts.
    void ShowBannerSlot();
    // Loads the hall, at the shop when `shop`; once per screen.
    void LeaveFor(bool shop);
    // Sends the mode's spawned balls and effects back to their pools, so none lies in the hall.
    virtual void ReturnSpawnedObjects() = 0;
    // Stores what the player leaves the mode at, before the hall loads.
    virtual void KeepPlaceOnLeaving() {}
    void ExitBtnClick() { LeaveFor(false); }
    void ShopBtnClick() { LeaveFor(true); }
    // The gift's tickets and its round count set back (to the rounds that ended since the press),
    // stored together: a kill can neither lose the tickets nor leave the gift ready to pay again.
    void PayGift(int roundsSincePress);
    // Draws the gift button as ready or still to earn (beyond its wobble).
    virtual void DrawGift(vt::UIButton& gift, bool ready) {
        (void)gift;
        (void)ready;
    }

    // ---- round end ----
    // The game-over (or pass-level) window's widgets.
    virtual RoundEndWidgets roundEndWidgets(bool passLevel) const = 0;
    // Starts the round end once: clears what the screen shows over the round, stores the round's
    // results, then asks for a rating or maybe shows an advert before the window.
    void BeginRoundEnd(bool passLevel);
    // Closes what the screen shows over the round as it ends.
    virtual void ClearForRoundEnd() {}
    // Stores the round's results (called once per round end).
    virtual void RecordRoundEnd() = 0;
    // The screen's own part of the window's filling: its clip, captions, score and record.
    virtual void FillRoundEndResults(const RoundEndWidgets& w, bool passLevel) = 0;
    // The game-over window celebrates too once its count has begun.
    virtual bool celebratesGameOver() const { return false; }
    // The pass-level window offers a next level.
    virtual bool hasNextLevel() const = 0;
    virtual void RetryRound() = 0;
    virtual void NextLevel() = 0;
    // A doubling ends the reward count at once, so the shown total never runs ahead of the stored
    // one; a celebration still waiting for the count shows now when `celebrate`.
    void CutRewardCount(bool celebrate);
    // A round-end window button: hides the native advert at once, then after the delay stops the
    // count's clip, hides the window's celebration and runs `then`.
    void WindowButton(vt::GameObject* effect, bool passLevel, InGameWindowPattern::Action then);

    // The total the window's count starts from: what is stored less this round's tickets.
    int shownTotalBeforeCount() const;
    // The round has ended: its advert step, rate dialog or window is under way.
    bool roundEnding() const;
    // Each frame: the back key takes the way back of the window on top (see the .cpp).
    void HandleBackKey();
    // The back key on a window of the screen's own (the lane's help): true when it took it.
    virtual bool BackFromOwnWindow() { return false; }
    // The screen's pause button.
    virtual vt::UIButton* PauseButton() const = 0;

    // A game over that may show the every-third advert (the others show one only by chance).
    virtual bool interstitialDue() const { return flag_ShowGameOver; }
    // Writes the running total into both windows.
    void ShowRoundEndTotal(const std::string& text);
    // Shows the buttons of the open window once its counts are done.
    void RevealButtons();
    // A tap on an open round-end window while its tickets are still counting: the count jumps to its
    // end (the stored values are final already) and the window's buttons show.
    void FinishTicketCount();
    // Each frame: moves the round's tickets (and a doubling's) into the shown total.
    void RunTicketCounts();
    void reportWindow(const char* name);
    void flushReports(bool all);

    const char* screenName_ = "";
    InGameWindowPattern windows_;
    vt::CoroutineId showAds_{};
    vt::CoroutineId countDelay_{};
    // Once per round end: the results stored, the window filled, the doubling paid.
    bool roundEndRecorded_ = false;
    bool windowFilled_ = false;
    bool doubled_ = false;
    // The number of the round end on show (AdvertRequests::newRound); a doubling video names it, so
    // its answer pays that round and shows only while it is still on screen. 0: none on show.
    long long roundId_ = 0;
    int winThisRound_ = 0;
    int totalBefore_ = 0;
    int roundEnds_ = 0;  // rounds ended on this screen

private:
    vt::Coroutine ShowAds(int n);
    vt::Coroutine PauseCor();
    vt::Coroutine CountDelayCor(bool celebrate);
    void OpenRoundEnd(bool passLevel);
    void FillRoundEndWindow(const RoundEndWidgets& w, bool passLevel);
    vt::Coroutine GiftPayCor(int roundEndsAtPress);
    vt::Coroutine GiftEffectCor();
    void openRoundEndWindow();

    struct PendingReport {
        std::string name;
        double due = 0.0;
    };
    std::deque<PendingReport> reports_;
};
