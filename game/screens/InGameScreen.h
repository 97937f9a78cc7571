#pragma once
// What the lane and helix screens do alike: the pause window's way in and out, the gift and its
// progress, and, once a round has ended, the rate dialog every few rounds (or the advert warning by
// chance) before the game-over or pass-level window, the count that moves the round's tickets into
// the shown total, and the window list of the run report. Each screen fills and reveals its own
// windows and settings; this keeps the order, the gift and the counting in one place.
#include <deque>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/screens/InGameWindowPattern.h"
#include "game/screens/InGameWindowState.h"

namespace vt {
class Animation;
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace vt

class InGameScreen : public vt::Behaviour {
public:
    // ---- tuning ----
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

    // ---- widgets (found by name by the screen) ----
    vt::Ref<vt::GameObject> GameWindow_Black, GameWindow_RateDialoge, GameWindow_Pause, GameWindow_AdUnit;
    vt::Ref<vt::GameObject> Pause_ResumeBtnEffect, Pause_ExitBtnEffect, Pause_ShopBtnEffect;
    vt::Ref<vt::UIButton> InGame_GiftBtn;
    vt::Ref<vt::GameObject> InGame_GiftBtnEffect, InGame_Effect;
    vt::Ref<vt::Animation> InGame_GiftBtnAnimation;
    vt::Ref<vt::UILabel> InGame_PlayCount;
    vt::Ref<vt::UISprite> InGame_BarFore;
    vt::Ref<vt::GameObject> RateDialoge_ConfirmBtnEffect, RateDialoge_CancelBtnEffect, RateDialoge_E, RateDialoge_C;

    // ---- pause window (Resume, Exit and Shop set the time scale back to 1 first) ----
    void Pause_ResumeBtnClick();
    void Pause_ExitBtnClick();
    void Pause_ShopBtnClick();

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
    virtual void ShowGameOverAfterJudge() = 0;
    virtual void ShowPassLevelAfterJudge() = 0;
    // Tickets moved per frame by the counts of a reward of `win`.
    static int CountStep(int win);

    InGameWindowPattern& windows() { return windows_; }

protected:
    explicit InGameScreen(InGameWindowPattern::Timing timing) : windows_(*this, timing) {}

    void ShowPause();
    void HidePause();
    // Shows the player's settings in the pause window.
    virtual void JudgePauseWindow() = 0;
    // A new round's banner slot: shown with its advert unless the player removed adverts.
    void ShowBannerSlot();
    // Loads the hall, at the shop when `shop`; once per screen.
    void LeaveFor(bool shop);
    // Stores what the player leaves the mode at, before the hall loads.
    virtual void KeepPlaceOnLeaving() {}
    void ExitBtnClick() { LeaveFor(false); }
    void ShopBtnClick() { LeaveFor(true); }
    // Stores the gift's tickets.
    virtual void PayGift() = 0;
    // Draws the gift button as ready or still to earn (beyond its wobble).
    virtual void DrawGift(vt::UIButton& gift, bool ready) {
        (void)gift;
        (void)ready;
    }

    // The parts of the game-over (or pass-level) window the shared buttons work on.
    enum class RoundEndPart { DoubleBtn, DoubleBtnEffect, RemoveAdsBtnEffect, Effect };
    virtual vt::GameObject* roundEndPart(bool passLevel, RoundEndPart part) const = 0;
    // A round-end window button: hides the native advert at once, then after the delay stops the
    // count's clip, hides the window's celebration and runs `then`.
    void WindowButton(vt::GameObject* effect, bool passLevel, InGameWindowPattern::Action then);

    // A game over that may show the every-third advert (the others show one only by chance).
    virtual bool interstitialDue() const { return flag_ShowGameOver; }
    // Writes the running total into both windows.
    virtual void ShowRoundEndTotal(const std::string& text) = 0;
    // Shows the buttons of the open window once its counts are done.
    virtual void RevealButtons() = 0;
    // Each frame: moves the round's tickets (and a doubling's) into the shown total.
    void RunTicketCounts();
    void reportWindow(const char* name);
    void flushReports(bool all);

    InGameWindowPattern windows_;
    vt::CoroutineId showAds_{};

private:
    vt::Coroutine ShowAds(int n);
    vt::Coroutine GiftPayCor();
    vt::Coroutine GiftEffectCor();
    void openRoundEndWindow();

    struct PendingReport {
        std::string name;
        double due = 0.0;
    };
    std::deque<PendingReport> reports_;
};
