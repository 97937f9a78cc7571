#pragma once
// What the lane and helix screens do alike once a round has ended: the rate dialog every few rounds
// (or the advert warning by chance) before the game-over or pass-level window, the count that moves
// the round's tickets into the shown total, and the window list of the run report. Each screen fills
// and reveals its own windows; this keeps the order and the counting in one place.
#include <deque>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/screens/InGameWindowPattern.h"
#include "game/screens/InGameWindowState.h"

namespace vt {
class GameObject;
}  // namespace vt

class RoundEndScreen : public vt::Behaviour {
public:
    // ---- tuning ----
    static constexpr float kRoundEndAdvertChance = 0.4f;
    static constexpr int kRateEvery = 5;
    static constexpr int kInterstitialEvery = 3;
    static constexpr float kWindowOpenSeconds = 0.6f;

    // ---- window state ----
    InGameWindowState inGameWindowState = InGameWindowState::Null;
    InGameWindowState preInGameWindowState = InGameWindowState::Null;
    bool flag_ShowGameOver = false;
    bool flag_ShowPassLevel = false;

    // ---- round-end reward ----
    int currentRoundWinTickets = 0;
    int currentRoundWinTicketsCache = 0;
    int currentRoundShowTicketsInfo = 0;
    int ticketCountChangeStep = 1;
    bool flagCalculateStepOnce = false;
    bool beginNumChangeHandle = false;
    bool beginNumChangeHandleDouble = false;

    // ---- widgets (found by name by the screen) ----
    vt::Ref<vt::GameObject> GameWindow_Black, GameWindow_RateDialoge;
    vt::Ref<vt::GameObject> RateDialoge_ConfirmBtnEffect, RateDialoge_CancelBtnEffect, RateDialoge_E, RateDialoge_C;

    // ---- round end ----
    // Every kRateEvery-th round end asks for a rating; the others may show an advert first. Then the
    // window of the round end opens.
    void JudgeWhetherShowRate();
    void ShowRateDialoge();
    void HideRateDialoge();
    void RateDialoge_ConfirmBtnClick();
    void RateDialoge_CancelBtnClick();
    virtual void ShowGameOverAfterJudge() = 0;
    virtual void ShowPassLevelAfterJudge() = 0;
    // Tickets moved per frame by the counts of a reward of `win`.
    static int CountStep(int win);

    InGameWindowPattern& windows() { return windows_; }

protected:
    explicit RoundEndScreen(InGameWindowPattern::Timing timing) : windows_(*this, timing) {}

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
    void openRoundEndWindow();

    struct PendingReport {
        std::string name;
        double due = 0.0;
    };
    std::deque<PendingReport> reports_;
};
