/*
 * Drives the windows that a round passes through, from reset through pause and gift to the round
 * end. A round end goes from BeginRoundEnd to either the rate dialog or the advert step, and both
 * lead to openRoundEndWindow, which fills the window and starts a delay before the tickets are
 * counted up. The count only moves numbers on the screen, because the tickets are stored before it
 * starts. The flags flag_ShowGameOver and flag_ShowPassLevel tell which window is meant and last
 * until ResetScreen, which must run before the next round can end. Widgets have to be bound before
 * the buttons are.
 */
#include "game/screens/InGameScreen.h"

#include "engine/ui/UI.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Animation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameWindowState.h"
#include "game/foundation/GameState.h"
#include "game/foundation/MyMathTools.h"
#include "game/foundation/SceneFadeIn.h"
#include "game/foundation/SceneNames.h"
#include "game/native/AdvertRequests.h"

using vt::Coroutine;
using vt::GameObject;
using vt::Ref;

namespace {

// Without an audio controller the clip is skipped and the screen works on in silence.
void play(AudioName name) {
    if (AudioController::instance) AudioController::instance->playClip(name);
}
void stop(AudioName name) {
    if (AudioController::instance) AudioController::instance->stopClip(name);
}

}  // namespace

// ---------------------------------------------------------------- finding widgets

void InGameScreen::logMissing(const GameObject* parent, const char* name) const {
    vt::Log::errorf("%s: no %s below %s", screenName_, name, parent ? parent->name().c_str() : "(none)");
}

// A missing object is logged and gives an empty reference, so binding goes on and the code that
// uses the widget has to allow for its absence.
Ref<GameObject> InGameScreen::findObject(const GameObject* parent, const char* name) const {
    GameObject* found = GameUtility::FindDeepChild(parent, name);
    if (!found) logMissing(parent, name);
    return Ref<GameObject>(found);
}

// Without a button there is nowhere to search, so this returns an empty reference instead of
// logging a second miss.
Ref<GameObject> InGameScreen::effectOf(const Ref<vt::UIButton>& button) const {
    if (!button) return {};
    return findObject(&button->gameObject(), "effect");
}

void InGameScreen::setText(const Ref<vt::UILabel>& label, std::string text) {
    if (vt::UILabel* l = label.get()) l->setText(std::move(text));
}

void InGameScreen::fade() {
    if (SceneFadeIn::instance) SceneFadeIn::instance->reset(SceneFadeIn::kNormalStep);
}

// The windows are found first, because the widgets are then searched for inside their own window.
// Names such as "ExitBtn" and "ShopBtn" occur in several windows, and a search from the root could
// pick the wrong one.
void InGameScreen::bindSharedWidgets() {
    const GameObject* root = &gameObject();
    // Runs in step with `names` below: entry i of one belongs to entry i of the other, so a new
    // window goes at the same place in both.
    Ref<GameObject>* windows[] = {&GameWindow_GameOver, &GameWindow_PassLevel, &GameWindow_Pause, &GameWindow_InGame,
                                  &GameWindow_Black,    &GameWindow_RateDialoge, &GameWindow_Mask, &GameWindow_Loading,
                                  &GameWindow_Ad,       &GameWindow_AdUnit};
    const char* names[] = {"GameWindow_GameOver", "GameWindow_PassLevel", "GameWindow_Pause", "GameWindow_InGame",
                           "GameWindow_Black",    "GameWindow_RateDialoge", "GameWindow_Mask", "GameWindow_Loading",
                           "GameWindow_Ad",       "GameWindow_AdUnit"};
    for (std::size_t i = 0; i < std::size(names); ++i) *windows[i] = findObject(root, names[i]);

    if (const GameObject* p = GameWindow_Pause.get()) {
        Pause_ResumeBtn = find<vt::UIButton>(p, "ResumeBtn");
        Pause_ExitBtn = find<vt::UIButton>(p, "ExitBtn");
        Pause_ShopBtn = find<vt::UIButton>(p, "ShopBtn");
        Pause_SoundSlider = find<vt::UISlider>(p, "SoundScorllBar");
        Pause_MusicSlider = find<vt::UISlider>(p, "MusicScorllBar");
        Pause_Sensitivity = find<vt::UISlider>(p, "ForceScorllBar");
        Pause_Vibrate = findObject(p, "vibrate");
        Pause_VibrateBtn = find<vt::UIButton>(p, "VibrateBtn");
        // The name "Sprite" is looked up below the button itself, which must therefore have been
        // found.
        if (Pause_VibrateBtn) Pause_VibrateBtnSprite = find<vt::UISprite>(&Pause_VibrateBtn->gameObject(), "Sprite");
        Pause_TrailBtn = find<vt::UIButton>(p, "TrailBtn");
        Pause_TrailOn = findObject(p, "TrailOn");
        Pause_ResumeBtnEffect = effectOf(Pause_ResumeBtn);
        Pause_ExitBtnEffect = effectOf(Pause_ExitBtn);
        Pause_ShopBtnEffect = effectOf(Pause_ShopBtn);
        Pause_VibrateBtnEffect = effectOf(Pause_VibrateBtn);
        Pause_TrailBtnEffect = effectOf(Pause_TrailBtn);
    }

    if (const GameObject* g = GameWindow_InGame.get()) {
        InGame_GiftBtn = find<vt::UIButton>(g, "GiftBtn");
        InGame_GiftBtnEffect = effectOf(InGame_GiftBtn);
        if (InGame_GiftBtn) InGame_GiftBtnAnimation = Ref<vt::Animation>(InGame_GiftBtn->gameObject().getComponent<vt::Animation>());
        InGame_PlayCount = find<vt::UILabel>(g, "PlayCount");
        InGame_BarFore = find<vt::UISprite>(g, "BarFore");
        InGame_Effect = findObject(g, "Effect");
    }

    if (const GameObject* r = GameWindow_RateDialoge.get()) {
        RateDialoge_ConfirmBtn = find<vt::UIButton>(r, "ConfirmBtn");
        RateDialoge_CancelBtn = find<vt::UIButton>(r, "CancelBtn");
        RateDialoge_ConfirmBtnEffect = effectOf(RateDialoge_ConfirmBtn);
        RateDialoge_CancelBtnEffect = effectOf(RateDialoge_CancelBtn);
        RateDialoge_E = findObject(r, "E");
        RateDialoge_C = findObject(r, "C");
    }

    // The window helper gets the mask, the advert notice and the loading window only after the
    // lookups above have filled them.
    windows_.setMask(GameWindow_Mask.get());
    windows_.setAdNotice(GameWindow_Ad.get());
    jindu = GameWindow_Loading ? find<vt::UISprite>(GameWindow_Loading.get(), "jindu") : Ref<vt::UISprite>();
    windows_.setLoadingWindow(GameWindow_Loading.get(), jindu.get());
    windows_.progress.reset();
    // These two flags let the screen be left once: HandleBackKey ignores the key while sceneToload
    // is set, and LeaveFor does nothing unless sceneLoadOnce is.
    windows_.sceneToload = false;
    windows_.sceneLoadOnce = true;
}

// If the window itself is missing, `w` stays as it was; the miss was logged when the windows were
// looked up.
void InGameScreen::bindRoundEndWindow(bool passLevel, RoundEndWidgets& w) const {
    GameObject* window = (passLevel ? GameWindow_PassLevel : GameWindow_GameOver).get();
    if (!window) return;
    w.Widget = find<vt::UIPanel>(window, passLevel ? "PassLevel" : "GameOver");
    w.Score = find<vt::UILabel>(window, "Score");
    w.Tickets = find<vt::UILabel>(window, "Tickets");
    w.ToTalTickets = find<vt::UILabel>(window, "ToTalTickets");
    w.ExitBtn = find<vt::UIButton>(window, "ExitBtn");
    w.ShopBtn = find<vt::UIButton>(window, "ShopBtn");
    w.RemoveAdsBtn = find<vt::UIButton>(window, "RemoveAdsBtn");
    w.DoubleBtn = find<vt::UIButton>(window, "DoubleBtn");
    if (w.RemoveAdsBtn) w.RemoveAdsPrice = find<vt::UILabel>(&w.RemoveAdsBtn->gameObject(), "Price");
    w.ExitBtnEffect = effectOf(w.ExitBtn);
    w.ShopBtnEffect = effectOf(w.ShopBtn);
    w.RemoveAdsBtnEffect = effectOf(w.RemoveAdsBtn);
    w.DoubleBtnEffect = effectOf(w.DoubleBtn);
    w.Effect = findObject(window, "Effect");
    // Only a passed level offers a next one, only a game over a retry.
    if (passLevel) {
        w.NextLevelBtn = find<vt::UIButton>(window, "NextLevelBtn");
        w.NextLevelBtnEffect = effectOf(w.NextLevelBtn);
    } else {
        w.RetryBtn = find<vt::UIButton>(window, "RetryBtn");
        w.RetryBtnEffect = effectOf(w.RetryBtn);
    }
}

// A button that was not found is passed over, so a screen lacking some of the shared buttons can
// still bind the rest.
void InGameScreen::onClick(const Ref<vt::UIButton>& button, std::function<void()> handler) {
    if (vt::UIButton* b = button.get()) b->addOnClick(std::move(handler));
}

// Needs the widgets bound already, since a handler is added only to a button that exists now.
// Handlers are added, not replaced, so a second call would make each press act twice.
void InGameScreen::bindSharedButtons() {
    const RoundEndWidgets gameOver = roundEndWidgets(false);
    const RoundEndWidgets passLevel = roundEndWidgets(true);
    onClick(gameOver.ExitBtn, [this] { GameOver_ExitBtnClick(); });
    onClick(gameOver.ShopBtn, [this] { GameOver_ShopBtnClick(); });
    onClick(gameOver.RetryBtn, [this] { GameOver_RetryBtnClick(); });
    onClick(gameOver.RemoveAdsBtn, [this] { RemoveAdsBtnClick(); });
    onClick(gameOver.DoubleBtn, [this] { DoubleBtnClick(); });
    onClick(passLevel.ExitBtn, [this] { PassLevel_ExitBtnClick(); });
    onClick(passLevel.ShopBtn, [this] { PassLevel_ShopBtnClick(); });
    onClick(passLevel.NextLevelBtn, [this] { PassLevel_NextLevelBtnClick(); });
    onClick(passLevel.RemoveAdsBtn, [this] { RemoveAdsBtnClick(); });
    // The round-end windows' shades take a tap anywhere off the buttons.
    for (const Ref<GameObject>* window : {&GameWindow_GameOver, &GameWindow_PassLevel}) {
        if (const GameObject* w = window->get()) onClick(find<vt::UIButton>(w, "Shade"), [this] { FinishTicketCount(); });
    }
    onClick(passLevel.DoubleBtn, [this] { DoubleBtnClick(); });
    onClick(Pause_ResumeBtn, [this] { Pause_ResumeBtnClick(); });
    onClick(Pause_ExitBtn, [this] { Pause_ExitBtnClick(); });
    onClick(Pause_ShopBtn, [this] { Pause_ShopBtnClick(); });
    onClick(Pause_VibrateBtn, [this] { Pause_VibrateBtnClick(); });
    onClick(Pause_TrailBtn, [this] { Pause_TrailBtnClick(); });
    onClick(InGame_GiftBtn, [this] { GiftBtnClick(); });
    onClick(RateDialoge_ConfirmBtn, [this] { RateDialoge_ConfirmBtnClick(); });
    onClick(RateDialoge_CancelBtn, [this] { RateDialoge_CancelBtnClick(); });
    if (vt::UISlider* s = Pause_SoundSlider.get()) s->addOnChange([this](float v) { Pause_SoundChange(v); });
    if (vt::UISlider* s = Pause_MusicSlider.get()) s->addOnChange([this](float v) { Pause_MusicChange(v); });
    if (vt::UISlider* s = Pause_Sensitivity.get()) s->addOnChange([this](float v) { Pause_SensitivityChange(v); });
}

// ---------------------------------------------------------------- a new round

void InGameScreen::ResetScreen() {
    ShowBannerSlot();
    GameDate::internalCheckWhetherAdsCacheReady();
    RefreshGift();
    // BeginRoundEnd turns away a round end while either flag is set, so the next round could not
    // end without this.
    flag_ShowPassLevel = false;
    flag_ShowGameOver = false;
    _whetherBuyRemoveAds = false;
    show(GameWindow_GameOver, false);
    show(GameWindow_Pause, false);
    show(GameWindow_PassLevel, false);
    show(GameWindow_RateDialoge, false);
    show(GameWindow_Black, false);
    inGameWindowState = InGameWindowState::Null;
    preInGameWindowState = InGameWindowState::Null;
    // A retry during the last ball's slow motion must not leave the round slowed.
    vt::Time::setTimeScale(1.0f);
    // A step left over from the last round would otherwise wake in the new one, opening its window
    // early or starting a count. The ids are cleared as well, because a set countDelay_ is read
    // elsewhere as "still waiting".
    if (showAds_) StopCoroutine(showAds_);
    if (countDelay_) StopCoroutine(countDelay_);
    showAds_ = {};
    countDelay_ = {};
    beginNumChangeHandle = false;
    beginNumChangeHandleDouble = false;
    // Lets the next round work out its own step from its own winnings.
    flagCalculateStepOnce = false;
    roundEndRecorded_ = false;
    windowFilled_ = false;
    doubled_ = false;
    // A doubling that answers after this pays its own round (already stored) and shows nothing here.
    roundId_ = 0;
    currentRoundWinTickets = 0;
    currentRoundWinTicketsCache = 0;
}

void InGameScreen::reportWindow(const char* name) {
    // Listed once it has opened and the fade over it has cleared, so a screenshot taken then shows it
    // whole (the fade's frames run at any time scale).
    reports_.push_back({name, vt::Time::unscaledTimeAsDouble() + kWindowOpenSeconds});
    // Sends off earlier windows that have come due; the one just added waits for its time.
    flushReports(false);
}

// Every entry gets the same delay when it is added, so the queue is in order of time and the loop
// can stop at the first entry not yet due. With `all` set it empties the queue whatever the time.
void InGameScreen::flushReports(bool all) {
    const double now = vt::Time::unscaledTimeAsDouble();
    while (!reports_.empty() && (all || reports_.front().due <= now)) {
        InGameWindowPattern::ReportWindow(reports_.front().name);
        reports_.pop_front();
    }
}

// Sets how many tickets one step moves, so that large wins do not take ever longer: 15 goes by 1,
// 50 by 2 in 25 steps, 250 by 2 in 125 and 1000 by 10 in 100. The result is at least 1, so a count
// always comes to its end.
int InGameScreen::CountStep(int win) {
    if (win >= 100) return win / 100;
    if (win >= 20) return 2;
    return 1;
}

// Starts the round end once. The flag is set before the later steps because openRoundEndWindow
// picks its window by it.
void InGameScreen::BeginRoundEnd(bool passLevel) {
    if (flag_ShowGameOver || flag_ShowPassLevel) return;  // this round end is already under way
    ClearForRoundEnd();
    (passLevel ? flag_ShowPassLevel : flag_ShowGameOver) = true;
    // The round gets its id and is counted before RecordRoundEnd runs, so both are in place for
    // the recording. GiftPayCor compares roundEnds_ to learn how many rounds ended while it
    // waited.
    if (!roundEndRecorded_) {
        roundEndRecorded_ = true;
        roundId_ = AdvertRequests::newRound();
        ++roundEnds_;
        RecordRoundEnd();
    }
    JudgeWhetherShowRate();
}

// Chooses between the rate dialog and the advert step; a round that shows the dialog skips the
// advert step. A count of 0 is a multiple of kRateEvery too, so the dialog can come up at the very
// first round end.
void InGameScreen::JudgeWhetherShowRate() {
    GameDate::internalCheckWhetherAdsCacheReady();
    const int n = GameDate::adsCount;
    if (n % kRateEvery == 0 && !GameDate::WhetherHasRateApp) {
        ShowRateDialoge();
    } else {
        showAds_ = StartCoroutine(ShowAds(n));
    }
    // The choice above used the old value `n`; the raised count applies from the next round end
    // on.
    GameDate::saveadsCount(MyMathTools::SaturatingAdd(n, 1));
}

// Shows the advert notice if one is drawn, then opens the round-end window either way.
Coroutine InGameScreen::ShowAds(int n) {
    // Removed adverts rule out the notice. Otherwise an interstitial that is due on a multiple of
    // kInterstitialEvery brings it for certain, and any other round end by chance.
    const bool warn = [&] {
        if (GameDate::whetherRemoveAds) return false;
        if (interstitialDue() && n % kInterstitialEvery == 0) return true;
        return MyMathTools::isProbalilityTrue(kRoundEndAdvertChance);
    }();
    if (warn) {
        reportWindow("GameWindow_Ad");
        co_await windows_.ShowAdWarning(0);
        // Waits only the difference between the two times, since the notice awaited just above has
        // used up the first part.
        co_await vt::WaitForSeconds{InGameWindowPattern::kAfterAdWarningSeconds - InGameWindowPattern::kAdWarningSeconds};
    }
    // Cleared before the window opens, so that a later ResetScreen does not try to stop a step
    // that is over.
    showAds_ = {};
    openRoundEndWindow();
}

// With neither flag set nothing opens, as after a reset. The two calls are virtual, so a screen
// can put its own round end in their place.
void InGameScreen::openRoundEndWindow() {
    if (flag_ShowGameOver) {
        ShowGameOverAfterJudge();
    } else if (flag_ShowPassLevel) {
        ShowPassLevelAfterJudge();
    }
}

void InGameScreen::ShowGameOverAfterJudge() { OpenRoundEnd(false); }

void InGameScreen::ShowPassLevelAfterJudge() { OpenRoundEnd(true); }

// The window opens at most once a round, whichever path leads here. It is filled before it is
// shown, so the last round's texts and buttons do not flash up.
void InGameScreen::OpenRoundEnd(bool passLevel) {
    if (windowFilled_) return;
    windowFilled_ = true;
    FillRoundEndWindow(roundEndWidgets(passLevel), passLevel);
    show(passLevel ? GameWindow_PassLevel : GameWindow_GameOver, true);
    reportWindow(passLevel ? "GameWindow_PassLevel" : "GameWindow_GameOver");
    // The count starts from the total without this round's winnings: with 120 stored and 20 won it
    // shows 100 and climbs to 120.
    currentRoundShowTicketsInfo = shownTotalBeforeCount();
    // A passed level is always celebrated, a game over only if the screen says so.
    countDelay_ = StartCoroutine(CountDelayCor(passLevel || celebratesGameOver()));
    fade();
}

void InGameScreen::FillRoundEndWindow(const RoundEndWidgets& w, bool passLevel) {
    // 1. Adverts.
    if (GameDate::whetherRemoveAds) {
        // With the adverts already removed there is nothing left to sell, and no advert is asked
        // for either.
        show(w.RemoveAdsBtn, false);
    } else {
        if (!GameDate::smallPhone) {
            // The banner from ShowBannerSlot is taken down before the native advert is put up; on
            // a small phone neither call is made.
            GameDate::internalHideAdmob();
            GameDate::internalShowAdmobNative();
        }
        // With no store (a plain desktop) the removal cannot be bought and its price never comes.
        show(w.RemoveAdsBtn, GameDate::hasStore());
        setText(w.RemoveAdsPrice, GameDate::removeAdsPrice.empty() ? "Loading" : GameDate::removeAdsPrice);
    }
    // 2.-4. The window fades in from all but clear.
    if (vt::UIPanel* p = w.Widget.get()) p->setAlpha(0.01f);
    // From here on FinishTicketCount accepts a tap, and KeepFocusOnWindows lets the focus work.
    inGameWindowState = passLevel ? InGameWindowState::PassLevel : InGameWindowState::GameOver;
    // 5.-9. The screen's own: its clip, captions, score and record.
    FillRoundEndResults(w, passLevel);
    // 10.
    currentRoundWinTickets = winThisRound_;
    // The winnings are kept twice: currentRoundWinTickets is counted down to nothing, while the
    // cache keeps the full amount for a doubling request and for the second count.
    currentRoundWinTicketsCache = winThisRound_;
    setText(w.Tickets, std::to_string(winThisRound_));
    setText(w.ToTalTickets, std::to_string(shownTotalBeforeCount()));
    // 11.-12.
    // A round that won no tickets has nothing to double: no video is offered for it.
    show(w.DoubleBtn, GameDate::whetherAdsCacheReady && winThisRound_ > 0);
    // The effect waits for the delay to pass, and the buttons wait for RevealButtons at the end of
    // the count.
    show(w.Effect, false);
    show(w.ExitBtn, false);
    show(w.ShopBtn, false);
    show(w.RetryBtn, false);
    show(w.NextLevelBtn, false);
}

// Waits before the count, then only switches it on; RunTicketCounts does the moving. The id is
// cleared on waking, because FinishTicketCount and CutRewardCount take a set id to mean that the
// delay is still running.
Coroutine InGameScreen::CountDelayCor(bool celebrate) {
    co_await vt::WaitForSeconds{kCountDelay};
    countDelay_ = {};
    if (celebrate) show(roundEndWidgets(flag_ShowPassLevel).Effect, true);
    beginNumChangeHandle = true;
}

// Stops at 0 if fewer tickets are stored than were won: 10 stored and 15 won give 0, not -5.
int InGameScreen::shownTotalBeforeCount() const {
    // The round's tickets are stored already; whatever else was paid since the round ended (the
    // rating's reward) is in the total the count starts from, so it ends on what is stored.
    return std::max(0, GameDate::totalTickets - winThisRound_);
}

// Drops the round's own count without adding the rest to the shown total, unlike
// FinishTicketCount, and reveals no buttons. The cached winnings stay, so a doubling still knows
// its amount.
void InGameScreen::CutRewardCount(bool celebrate) {
    if (beginNumChangeHandle || currentRoundWinTickets > 0) {
        currentRoundWinTickets = 0;
        beginNumChangeHandle = false;
    }
    if (countDelay_) {
        StopCoroutine(countDelay_);
        countDelay_ = {};
        // The stopped delay would have shown the effect, so it is shown here in its place.
        if (celebrate) show(roundEndWidgets(flag_ShowPassLevel).Effect, true);
    }
}

// Writes to both windows, which saves asking which one is open; a missing label is passed over.
void InGameScreen::ShowRoundEndTotal(const std::string& text) {
    setText(roundEndWidgets(false).ToTalTickets, text);
    setText(roundEndWidgets(true).ToTalTickets, text);
}

// Retry belongs to a game over and the next level to a passed one, and the latter shows only if
// there is a next level.
void InGameScreen::RevealButtons() {
    if (flag_ShowGameOver) {
        const RoundEndWidgets w = roundEndWidgets(false);
        show(w.ExitBtn, true);
        show(w.ShopBtn, true);
        show(w.RetryBtn, true);
    } else if (flag_ShowPassLevel) {
        const RoundEndWidgets w = roundEndWidgets(true);
        show(w.ExitBtn, true);
        show(w.ShopBtn, true);
        show(w.NextLevelBtn, hasNextLevel());
    }
}

// Jumps to the end of the count when the player taps beside the buttons. With 103 shown and 17
// still to come the total goes straight to 120; if a doubling of 20 is being counted as well, the
// rest is 37 and the total 140.
void InGameScreen::FinishTicketCount() {
    if (inGameWindowState != InGameWindowState::GameOver && inGameWindowState != InGameWindowState::PassLevel) return;
    if (!countDelay_ && !beginNumChangeHandle && !beginNumChangeHandleDouble) return;  // counted already
    // The tap may come before the count has begun, so the delay is stopped here; left running, it
    // would switch the count on again after the end.
    if (countDelay_) {
        StopCoroutine(countDelay_);
        countDelay_ = {};
        if (flag_ShowPassLevel || celebratesGameOver()) show(roundEndWidgets(flag_ShowPassLevel).Effect, true);
    }
    int rest = currentRoundWinTickets;
    if (beginNumChangeHandleDouble) rest += currentRoundWinTicketsCache;
    currentRoundWinTickets = 0;
    // The cache is emptied only if it was part of this count. Otherwise it must stay, as a
    // doubling asked for later sends it as the amount won.
    if (beginNumChangeHandleDouble) currentRoundWinTicketsCache = 0;
    beginNumChangeHandle = false;
    beginNumChangeHandleDouble = false;
    currentRoundShowTicketsInfo += rest;
    ShowRoundEndTotal(std::to_string(currentRoundShowTicketsInfo));
    stop(AudioName::TicketCountChange);
    // RunTicketCounts finds both counts switched off now and will not reveal the buttons, so it is
    // done here.
    RevealButtons();
}

// Remembers the state it covers, and HideRateDialoge puts that back.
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

// The reward is granted before the dialog closes, because closing opens the round-end window,
// whose count starts from the total stored at that moment.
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
    // A second press, or Cancel right after Confirm, finds another state and does nothing.
    if (inGameWindowState != InGameWindowState::RateDialoge) return;
    fade();
    show(GameWindow_Black, false);
    show(GameWindow_RateDialoge, false);
    inGameWindowState = preInGameWindowState;
    // The round end that the dialog held up goes on here, straight to its window.
    openRoundEndWindow();
}

// Moves each running count on by one step per call. The round's own count and the doubling's draw
// on separate amounts but add to the same shown total, and the buttons appear when the last of
// them is done.
void InGameScreen::RunTicketCounts() {
    auto move = [this](int& pending) {
        // The step is worked out once, from the full amount; taken from the shrinking rest, it
        // would slow down on the way. A doubling in the same round goes on with the step already
        // set.
        if (!flagCalculateStepOnce) {
            ticketCountChangeStep = CountStep(pending);
            flagCalculateStepOnce = true;
        }
        // The last step takes only what is left: 45 tickets by 2 make 22 steps of 2 and one of 1,
        // so the total ends exactly.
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
            // The call after the last step ends the count. If a doubling is still being counted,
            // the sound and the buttons are left to its end.
            beginNumChangeHandle = false;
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

bool InGameScreen::roundEnding() const { return flag_ShowGameOver || flag_ShowPassLevel; }

// Asks whether a pause is allowed at the press; PauseCor asks again after its wait, when things
// may have changed.
void InGameScreen::PressPause(GameObject* effect) {
    // Not once the round has ended: its advert step or window comes instead of a pause.
    const InGameWindowPattern::Press press{
        .accept = [this] { return GameState::state != GameState::State::Pause && !roundEnding(); }};
    windows_.ClickRoutine(effect, [this] { return PauseCor(); }, press);
}

// Unless adverts are removed, a pause may first bring the advert notice, by chance; the round
// plays on during that wait.
Coroutine InGameScreen::PauseCor() {
    if (!GameDate::whetherRemoveAds && MyMathTools::isProbalilityTrue(kPauseAdvertChance)) {
        reportWindow("GameWindow_Ad");
        co_await windows_.ShowAdWarning(0);
        co_await vt::WaitForSeconds{InGameWindowPattern::kAfterAdWarningSeconds - InGameWindowPattern::kAdWarningSeconds};
    }
    // The round may have ended during the notice, or OnApplicationPause may have paused it
    // already. Pausing anyway would lay the window over a round end or pause twice.
    if (GameState::state != GameState::State::InGame || roundEnding()) co_return;
    // Runs while the state is still InGame and the time scale untouched; ShowPause changes both.
    PauseRound();
    ShowPause();
}

// Pauses at once, without the advert step, and only during play. Coming back changes nothing here:
// the pause window stays until the player resumes.
void InGameScreen::OnApplicationPause(bool paused) {
    if (!paused || GameState::state != GameState::State::InGame) return;
    PauseRound();
    ShowPause();
}

void InGameScreen::JudgeSharedPauseSettings() {
    // The sliders are filled silently: only the player's own change is written back.
    if (vt::UISlider* s = Pause_SoundSlider.get()) s->setValueWithoutNotify(GameDate::soundValue);
    if (vt::UISlider* s = Pause_MusicSlider.get()) s->setValueWithoutNotify(GameDate::musicValue);
    // The picture follows the stored setting, so the setting has to be saved before this runs.
    if (vt::UISprite* s = Pause_VibrateBtnSprite.get()) s->setSpriteName(GameDate::isVibrationOn ? "Pause_OnBtn" : "Pause_OffBtn");
    show(Pause_TrailOn, GameDate::isTrailOn);
    // A player on keys or a pad is shown them.
    if (const vt::GameObject* pause = GameWindow_Pause.get()) {
        show(findObject(pause, "KeysHelp"), vt::Input::lastDevice() != vt::InputDevice::Pointer);
    }
}

// Flips the stored setting first and then refills the window from it, which keeps the button's
// picture and the setting in step.
void InGameScreen::Pause_VibrateBtnClick() {
    windows_.Click(Pause_VibrateBtnEffect.get(), [this] {
        GameDate::saveVibration(!GameDate::isVibrationOn);
        JudgePauseWindow();
    }, {.when = InGameWindowPattern::When::Now});
}

void InGameScreen::Pause_TrailBtnClick() {
    windows_.Click(Pause_TrailBtnEffect.get(), [this] {
        GameDate::saveTrail(!GameDate::isTrailOn);
        JudgePauseWindow();
    }, {.when = InGameWindowPattern::When::Now});
}

void InGameScreen::Pause_SoundChange(float value) { GameDate::saveSoundValue(value); }

void InGameScreen::Pause_MusicChange(float value) {
    // UpdateMusicVolume is given no value, so the new one is stored before the call.
    GameDate::saveMusicValue(value);
    if (AudioController::instance) AudioController::instance->UpdateMusicVolume();
}

// Stops the game by setting the time scale to 0 and remembers the window state for HidePause. The
// window's report is still sent in time, as it goes by the unscaled clock.
void InGameScreen::ShowPause() {
    if (AudioController::instance) AudioController::instance->musicMuteTrue();
    show(GameWindow_Pause, true);
    GameState::state = GameState::State::Pause;
    vt::Time::setTimeScale(0.0f);
    JudgePauseWindow();
    fade();
    preInGameWindowState = inGameWindowState;
    inGameWindowState = InGameWindowState::Pause;
    reportWindow("GameWindow_Pause");
}

// HidePause does not touch the time scale, so the press is asked to restore it; without that the
// round would stay frozen after the window closes.
void InGameScreen::Pause_ResumeBtnClick() {
    windows_.Click(Pause_ResumeBtnEffect.get(), [this] { HidePause(); }, {.restoreTimeScale = true});
}

void InGameScreen::HidePause() {
    // Guards against a repeated press, which would put an outdated state back and set the game to
    // InGame once more.
    if (inGameWindowState != InGameWindowState::Pause) return;
    if (AudioController::instance) AudioController::instance->musicMuteFalse();
    show(GameWindow_Pause, false);
    GameState::state = GameState::State::InGame;
    fade();
    inGameWindowState = preInGameWindowState;
}

// Leaving from the pause window also starts from a stopped clock, hence the same restoring here
// and for the shop.
void InGameScreen::Pause_ExitBtnClick() {
    windows_.Click(Pause_ExitBtnEffect.get(), [this] { ExitBtnClick(); }, {.restoreTimeScale = true});
}

void InGameScreen::Pause_ShopBtnClick() {
    windows_.Click(Pause_ShopBtnEffect.get(), [this] { ShopBtnClick(); }, {.restoreTimeScale = true});
}

// ---------------------------------------------------------------- gift

void InGameScreen::RefreshGift() {
    // Brings the button, its wobble, the label and the bar into line with the stored number of
    // rounds played. It runs at each reset and again after a gift is paid.
    const int count = GameDate::PlayCount;
    const bool ready = count > kGiftRounds - 1;
    if (vt::UIButton* gift = InGame_GiftBtn.get()) {
        gift->setInteractable(ready);
        if (vt::Animation* a = InGame_GiftBtnAnimation.get()) {
            if (ready) {
                // Started only if it is not playing already, so that a refresh does not make the
                // wobble jump back to its start.
                if (!a->isPlaying()) a->play("GiftWobble");
            } else {
                a->stop();
            }
        }
        // Stopping the wobble can leave the button tilted, so it is set upright again.
        if (!ready) gift->gameObject().transform().setLocalRotation(vt::Quat{1.0f, 0.0f, 0.0f, 0.0f});
        DrawGift(*gift, ready);
    }
    if (vt::UILabel* l = InGame_PlayCount.get()) l->setText(std::to_string(count) + "/" + std::to_string(kGiftRounds));
    // The cast makes this a division of floats; whole numbers would give 0 until the gift is due.
    if (vt::UISprite* bar = InGame_BarFore.get()) bar->setFillAmount(static_cast<float>(count) / kGiftRounds);
}

// Starts two independent waits, one that pays the gift and one that hides its effect. The number
// of round ends so far goes along, so that the payment can tell which rounds came later.
void InGameScreen::GiftBtnClick() {
    const InGameWindowPattern::Press press{.accept = [] { return GameState::state != GameState::State::Pause; }};
    const bool pressed = windows_.Click(InGame_GiftBtnEffect.get(), [this] {
        play(AudioName::StayOnLineGift);
        StartCoroutine(GiftPayCor(roundEnds_));
        StartCoroutine(GiftEffectCor());
    }, press);
    // One press per gift: the button cannot be pressed again until the next one is due.
    if (pressed && InGame_GiftBtn) InGame_GiftBtn->setInteractable(false);
}

Coroutine InGameScreen::GiftPayCor(int roundEndsAtPress) {
    co_await vt::WaitForSeconds{kGiftPayDelay};
    // Paid only while a gift is really due at the moment of paying: a second press, or one from
    // code, finds none.
    if (GameDate::PlayCount < kGiftRounds) co_return;
    // If 7 rounds had ended at the press and 8 have by now, 1 is passed on, and that round stays
    // counted for the next gift.
    PayGift(roundEnds_ - roundEndsAtPress);
    // The rounds the gift was pressed for are used up (stored with its tickets); a round that ended
    // meanwhile counts toward the next gift.
    RefreshGift();
    // GiftEffectCor hides this again, and its time runs from the press, not from the payment.
    show(InGame_Effect, true);
}

// The tickets and the new round count go into one change, so a single call stores the payment
// together with the use of the rounds that earned it.
void InGameScreen::PayGift(int roundsSincePress) {
    ProfileChange change;
    change.reason = "in-game gift";
    change.tickets = kGiftTickets;
    change.playCount = roundsSincePress;
    GameDate::saveChange(change);
}

Coroutine InGameScreen::GiftEffectCor() {
    co_await vt::WaitForSeconds{kGiftEffectSeconds};
    show(InGame_Effect, false);
}

// ---------------------------------------------------------------- doubling, ad removal, window buttons

void InGameScreen::DoubleBtnClick() {
    // The effect is taken from the window now open: the passed level's if that flag is set,
    // otherwise the game over's.
    windows_.Click(roundEndWidgets(flag_ShowPassLevel).DoubleBtnEffect.get(), [this] {
        reportWindow("GameWindow_Ad");
        // The request carries the round and what it won, so a late answer doubles this round only.
        const AdvertRequest doubling{.kind = AdvertKind::Double, .round = roundId_, .tickets = currentRoundWinTicketsCache};
        // The request is captured by value, so it stays as it was even if a reset clears the
        // round's id and winnings before it is sent.
        windows_.StartAdWarning(1, [doubling] { AdvertRequests::ask(doubling); });
        // Hidden as soon as the press is taken, so the same round cannot be doubled by a second
        // press.
        show(roundEndWidgets(flag_ShowPassLevel).DoubleBtn, false);
    }, {.when = InGameWindowPattern::When::Now, .asks = HostRequests::Kind::Video});
}

void InGameScreen::RemoveAdsBtnClick() {
    windows_.Click(roundEndWidgets(flag_ShowPassLevel).RemoveAdsBtnEffect.get(), [this] {
        // Set before the purchase is asked for, so the flag already stands if the answer comes at
        // once. ResetScreen clears it.
        _whetherBuyRemoveAds = true;
        GameDate::internalBuyItem(kRemoveAdsProduct);
    }, {.when = InGameWindowPattern::When::Now, .asks = HostRequests::Kind::Purchase});
}

// The shared path of the buttons that leave a round-end window: it silences the count and hides
// the effect before the button's own action runs.
void InGameScreen::WindowButton(GameObject* effect, bool passLevel, InGameWindowPattern::Action then) {
    const bool pressed = windows_.Click(effect, [this, passLevel, then = std::move(then)] {
        stop(AudioName::TicketCountChange);
        show(roundEndWidgets(passLevel).Effect, false);
        then();
    });
    // Takes down the native advert under the same two conditions that FillRoundEndWindow puts it
    // up, and only if the press was accepted; after a refused press the window stays open with its
    // advert.
    if (pressed && !GameDate::whetherRemoveAds && !GameDate::smallPhone) GameDate::internalHideAdmobNative();
}

// Hides the button in both windows, so it makes no difference which one the purchase was started
// from.
void InGameScreen::RemoveAdsBtnClickCallBack() {
    show(roundEndWidgets(false).RemoveAdsBtn, false);
    show(roundEndWidgets(true).RemoveAdsBtn, false);
}

void InGameScreen::GameOver_RetryBtnClick() {
    WindowButton(roundEndWidgets(false).RetryBtnEffect.get(), false, [this] { RetryRound(); });
}

void InGameScreen::GameOver_ExitBtnClick() {
    WindowButton(roundEndWidgets(false).ExitBtnEffect.get(), false, [this] { ExitBtnClick(); });
}

void InGameScreen::GameOver_ShopBtnClick() {
    WindowButton(roundEndWidgets(false).ShopBtnEffect.get(), false, [this] { ShopBtnClick(); });
}

void InGameScreen::PassLevel_ExitBtnClick() {
    WindowButton(roundEndWidgets(true).ExitBtnEffect.get(), true, [this] { ExitBtnClick(); });
}

void InGameScreen::PassLevel_ShopBtnClick() {
    WindowButton(roundEndWidgets(true).ShopBtnEffect.get(), true, [this] { ShopBtnClick(); });
}

void InGameScreen::PassLevel_NextLevelBtnClick() {
    WindowButton(roundEndWidgets(true).NextLevelBtnEffect.get(), true, [this] { NextLevel(); });
}

// ---------------------------------------------------------------- the back key

void InGameScreen::HandleBackKey() {
    // While another scene is loading, the key would press buttons of a screen that is being left.
    if (!vt::Input::backPressed() || windows_.sceneToload) return;
    // The way back of the window on top: the rate dialog's Cancel, the pause window's Resume, the
    // round-end window's Exit (once its buttons show), the screen's own windows; during play the
    // key pauses, as the pause button would.
    const RoundEndWidgets over = roundEndWidgets(false), passed = roundEndWidgets(true);
    // The dialog is checked before the round end, because the round-end flag is already set while
    // it is open; the other way round, the key would go to the Exit of a window that is not
    // showing yet.
    if (inGameWindowState == InGameWindowState::RateDialoge) {
        InGameWindowPattern::PressBack({RateDialoge_CancelBtn.get()});
    } else if (inGameWindowState == InGameWindowState::Pause) {
        InGameWindowPattern::PressBack({Pause_ResumeBtn.get()});
    } else if (roundEnding()) {
        InGameWindowPattern::PressBack({over.ExitBtn.get(), passed.ExitBtn.get()});
    } else if (!BackFromOwnWindow() && GameState::state == GameState::State::InGame) {
        InGameWindowPattern::PressBack({PauseButton()});
    }
}

// ---------------------------------------------------------------- banner and leaving

void InGameScreen::ShowBannerSlot() {
    // The old banner is always taken down first, so with adverts removed neither the banner nor
    // its slot remains.
    GameDate::internalHideAdmob();
    if (GameDate::whetherRemoveAds) {
        show(GameWindow_AdUnit, false);
    } else {
        show(GameWindow_AdUnit, true);
        GameDate::internalShowAdmob();
    }
}

void InGameScreen::LeaveFor(bool shop) {
    // Lets the screen be left only once; pressing a second button during the way out changes
    // nothing.
    if (!windows_.sceneLoadOnce) return;
    if (!shop) {
        hallStartWindow = GameWindowState::Hall;
    } else {
        hallStartWindow = GameDate::ShopPart != 0 ? GameWindowState::ShopBuyScene : GameWindowState::ShopBuyBall;
    }
    ReturnSpawnedObjects();
    KeepPlaceOnLeaving();
    // The pause window mutes the music, and leaving from it does not pass through HidePause, so
    // the mute is lifted here.
    if (AudioController::instance) AudioController::instance->musicMuteFalse();
    // The loading window is reported only if ShowLoading says that it opened.
    if (windows_.ShowLoading(std::string(SceneNames::Hall))) reportWindow("GameWindow_Loading");
    fade();
}

// During play and in the tutorial the focus is off, so keys or a pad do not move between buttons;
// it is on while any other window state holds.
void InGameScreen::KeepFocusOnWindows() const {
    const bool window = inGameWindowState != InGameWindowState::Null && inGameWindowState != InGameWindowState::Tutorial;
    vt::UI::system().focus().enabled = window;
}
