/*
 * Takes a finished round to its game-over or pass-level window. JudgeWhetherShowRate picks the
 * rate dialog or the ShowAds coroutine, and both paths end in openRoundEndWindow, which reads the
 * two flag_Show fields, so these must be set by then. RunTicketCounts later drains the won tickets
 * into the total frame by frame, while the derived screen draws the text and buttons. Window names
 * wait in a queue until flushReports finds them due.
 */
#include "game/screens/RoundEndScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/MyMathTools.h"
#include "game/foundation/SceneFadeIn.h"

using vt::Coroutine;
using vt::GameObject;
using vt::Ref;

namespace {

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

void RoundEndScreen::reportWindow(const char* name) {
    // Listed once it has opened and the fade over it has cleared, so a screenshot taken then shows it
    // whole (the fade's frames run at any time scale).
    reports_.push_back({name, vt::Time::unscaledTimeAsDouble() + kWindowOpenSeconds});
    flushReports(false);
}

void RoundEndScreen::flushReports(bool all) {
    const double now = vt::Time::unscaledTimeAsDouble();
    // Entries are queued in time order with the same delay, so the front is the earliest and the
    // loop can stop at the first one not yet due.
    while (!reports_.empty() && (all || reports_.front().due <= now)) {
        InGameWindowPattern::ReportWindow(reports_.front().name);
        reports_.pop_front();
    }
}

// Division rounds down: 250 moves 2 a frame and takes 125 frames, 50 moves 2 and takes 25, 19
// moves 1 and takes 19.
int RoundEndScreen::CountStep(int win) {
    if (win >= 100) return win / 100;
    if (win >= 20) return 2;
    return 1;
}

void RoundEndScreen::JudgeWhetherShowRate() {
    GameDate::internalCheckWhetherAdsCacheReady();
    const int n = GameDate::adsCount;
    // Uses the count before this round end is added, so 0, 5 and 10 ask for a rating; once the
    // player has rated, those rounds go to ShowAds too.
    if (n % kRateEvery == 0 && !GameDate::WhetherHasRateApp) {
        ShowRateDialoge();
    } else {
        showAds_ = StartCoroutine(ShowAds(n));
    }
    GameDate::saveadsCount(n + 1);
}

Coroutine RoundEndScreen::ShowAds(int n) {
    // Removed adverts rule out the warning first. With interstitialDue() true, n = 6 always warns,
    // while n = 7 warns only by the 0.4 chance.
    const bool warn = [&] {
        if (GameDate::whetherRemoveAds) return false;
        if (interstitialDue() && n % kInterstitialEvery == 0) return true;
        return MyMathTools::isProbalilityTrue(kRoundEndAdvertChance);
    }();
    if (warn) {
        reportWindow("GameWindow_Ad");
        co_await windows_.ShowAdWarning(0);
        // The warning has already taken 1.0 s of the 1.1 s, so this waits the remaining 0.1 s.
        co_await vt::WaitForSeconds{InGameWindowPattern::kAfterAdWarningSeconds - InGameWindowPattern::kAdWarningSeconds};
    }
    showAds_ = {};
    openRoundEndWindow();
}

void RoundEndScreen::openRoundEndWindow() {
    if (flag_ShowGameOver) {
        ShowGameOverAfterJudge();
    } else if (flag_ShowPassLevel) {
        ShowPassLevelAfterJudge();
    }
}

void RoundEndScreen::ShowRateDialoge() {
    fade();
    show(RateDialoge_E, GameDate::showEnglishVersion);
    show(RateDialoge_C, !GameDate::showEnglishVersion);
    show(GameWindow_Black, true);
    show(GameWindow_RateDialoge, true);
    preInGameWindowState = inGameWindowState;
    inGameWindowState = InGameWindowState::RateDialoge;
    reportWindow("GameWindow_RateDialoge");
}

void RoundEndScreen::RateDialoge_ConfirmBtnClick() {
    windows_.Click(RateDialoge_ConfirmBtnEffect.get(), [this] {
        GameDate::internalShowApp();
        InGameWindowPattern::GrantRateReward();
        HideRateDialoge();
    });
}

void RoundEndScreen::RateDialoge_CancelBtnClick() {
    windows_.Click(RateDialoge_CancelBtnEffect.get(), [this] { HideRateDialoge(); });
}

void RoundEndScreen::HideRateDialoge() {
    // Makes a repeated call harmless: the first has already left this state, so the round-end
    // window is not opened twice.
    if (inGameWindowState != InGameWindowState::RateDialoge) return;
    fade();
    show(GameWindow_Black, false);
    show(GameWindow_RateDialoge, false);
    // Restored before the next window opens, so a state set by that window is not overwritten.
    inGameWindowState = preInGameWindowState;
    openRoundEndWindow();
}

void RoundEndScreen::RunTicketCounts() {
    auto move = [this](int& pending) {
        // The step is fixed by the first amount and kept while the flag stays set, so it does not
        // shrink as the tickets run down.
        if (!flagCalculateStepOnce) {
            ticketCountChangeStep = CountStep(pending);
            flagCalculateStepOnce = true;
        }
        // Keeps the last move from going below zero: 301 tickets move 3 a frame for 100 frames,
        // then 1.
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
            // If a doubling is still counting, the sound and the buttons are left to its own end
            // below.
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
