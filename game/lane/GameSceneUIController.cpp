/*
 * Runs the lane scene's in-game screen: it finds the widgets under its own object, draws the
 * pause, tutorial, task and round-end windows, and stores what a round earned. Awake binds
 * widgets, then buttons, then subscribes the task panel and calls Reset, which is also the way
 * back in for a retry or the next level. The task rows hold no counters of their own; TaskChange
 * makes ChangeTaskShow compare the live figures of GameController::instance with currentTaskData.
 * At round end, ShowGameOverCrazyMode picks the window for a crazy level, and RecordRoundEnd must
 * run before FillRoundEndResults, which draws from the record flag and old best score it caches.
 * inGameWindowState decides when help may open and what closing the tutorial undoes.
 */
#include "game/lane/GameSceneUIController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Animation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/MyMathTools.h"
#include "game/foundation/ProfileChange.h"
#include "game/foundation/GameState.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/SceneNames.h"
#include "game/lane/AllSpawnPoolRoot.h"
#include "game/lane/GameController.h"
#include "game/native/NativeCallbackTargets.h"

using vt::Color;
using vt::Coroutine;
using vt::GameObject;
using vt::Ref;

namespace {

using State = InGameWindowState;

// Every task row keeps this white gradient top; only the bottom colour tells a running task from a
// finished one.
constexpr Color kRowTop = Color::rgba(1.0f, 1.0f, 1.0f);
constexpr Color kRowInProgress = Color::rgba(138.0f / 255.0f, 138.0f / 255.0f, 138.0f / 255.0f);
// Indexed by row, not by task kind. A fourth row would need a fourth entry here, in kRowNames and
// in the finished array of ChangeTaskShow.
constexpr Color kRowDone[3] = {Color::rgba(60.0f / 255.0f, 1.0f, 86.0f / 255.0f),
                               Color::rgba(1.0f, 204.0f / 255.0f, 112.0f / 255.0f),
                               Color::rgba(49.0f / 255.0f, 221.0f / 255.0f, 1.0f)};
// Prefixes of the widget names: bindWidgets builds "Task01Part", "Task01_info_E", "Task01_info_C"
// and "Task01_num" from the first one.
constexpr const char* kRowNames[3] = {"Task01", "Task02", "Task03"};
// Captions by task kind (index 0: the panel title).
constexpr const char* kCaptionE[6] = {"Task:", "Score:", "Bonus:", "Combo:", "Tickets:", "ExtraBall:"};
// Must keep the order of kCaptionE, because the same kind indexes both tables.
constexpr const char* kCaptionC[6] = {"任务：", "目标分：", "加倍：", "连击：", "门票：", "额外球："};

// Without an audio controller the clip is skipped, so callers need no check of their own.
void play(AudioName name) {
    if (AudioController::instance) AudioController::instance->playClip(name);
}
// An unbound label is skipped, so a scene that lacks one of the row widgets can still be
// refreshed.
void rowColour(const Ref<vt::UILabel>& label, Color bottom) {
    if (vt::UILabel* l = label.get()) {
        l->setGradient(true);
        l->setGradientTop(kRowTop);
        l->setGradientBottom(bottom);
    }
}

}  // namespace

// ---------------------------------------------------------------- creation

void GameSceneUIController::Awake() {
    instance = this;
    NativeCallbackTargets::registerModeScreen(this);
    GameDate::internalEscapseCanWork(false);
    bindWidgets();
    bindButtons();
    // Subscribed before Reset, because on a crazy level Reset ends in TaskChange; with no
    // subscriber yet, the rows would stay undrawn until the next change.
    taskChangeEvent.emplace_back([this] { ChangeTaskShow(); });
    Reset();
}

void GameSceneUIController::OnDestroy() {
    flushReports(true);
    // The subscriber captures this, so it must not outlive the screen.
    taskChangeEvent.clear();
    NativeCallbackTargets::unregisterModeScreen(this);
    // Cleared only while it still points here; if another screen has registered itself in the
    // meantime, its pointer must survive this one's destruction.
    if (instance == this) instance = nullptr;
}

// Adds the high score, the language pairs and the mascot to what the base class binds. If the
// window is missing, these added fields keep the values they came in with.
void GameSceneUIController::bindRoundEndWindow(bool passLevel, RoundEndWindow& w) const {
    InGameScreen::bindRoundEndWindow(passLevel, w);
    const GameObject* window = (passLevel ? GameWindow_PassLevel : GameWindow_GameOver).get();
    if (!window) return;
    w.HighScore = find<vt::UILabel>(window, "HighScore");
    // Paired by position with names below: entry i of one belongs to entry i of the other. The
    // loop runs over names, so a name added without its target here would index past the end of
    // this array.
    Ref<GameObject>* objects[] = {&w.NewRecord_E, &w.NewRecord_C, &w.Title_C, &w.Title_E, &w.ScoreTitle_C, &w.ScoreTitle_E,
                                  &w.HighScoreTitle_C, &w.HighScoreTitle_E, &w.TicketsTitle_C, &w.TicketsTitle_E,
                                  &w.TotalTicketsTitle_C, &w.TotalTicketsTitle_E};
    const char* names[] = {"NewRecord_E", "NewRecord_C", "Title_C", "Title_E", "ScoreTitle_C", "ScoreTitle_E",
                           "HighScoreTitle_C", "HighScoreTitle_E", "TicketsTitle_C", "TicketsTitle_E",
                           "TotalTicketsTitle_C", "TotalTicketsTitle_E"};
    for (std::size_t i = 0; i < std::size(names); ++i) *objects[i] = findObject(window, names[i]);
    // Looked up in the game-over window alone, so on a passed level the mascot reference stays
    // empty and FillRoundEndResults skips it.
    if (!passLevel) w.VazoreBall = find<vt::UISprite>(window, "VazoreBall");
}

// The two windows' widgets keep their own names; the code that fills either sees them through one
// record.
GameSceneUIController::RoundEndWindow GameSceneUIController::roundEndWindow(bool passLevel) const {
    // Fields that belong to one window only stay empty for the other: NextLevelBtn is filled for a
    // passed level, RetryBtn and VazoreBall for a game over.
    RoundEndWindow w;
    if (passLevel) {
        w.Widget = PassLevel_Widget;
        w.Score = PassLevel_Score;
        w.HighScore = PassLevel_HighScore;
        w.Tickets = PassLevel_Tickets;
        w.ToTalTickets = PassLevel_ToTalTickets;
        w.RemoveAdsPrice = PassLevel_RemoveAdsPrice;
        w.ExitBtn = PassLevel_ExitBtn;
        w.ShopBtn = PassLevel_ShopBtn;
        w.RemoveAdsBtn = PassLevel_RemoveAdsBtn;
        w.DoubleBtn = PassLevel_DoubleBtn;
        w.ExitBtnEffect = PassLevel_ExitBtnEffect;
        w.ShopBtnEffect = PassLevel_ShopBtnEffect;
        w.RemoveAdsBtnEffect = PassLevel_RemoveAdsBtnEffect;
        w.DoubleBtnEffect = PassLevel_DoubleBtnEffect;
        w.NewRecord_E = PassLevel_NewRecord_E;
        w.NewRecord_C = PassLevel_NewRecord_C;
        w.Title_C = PassLevel_Title_C;
        w.Title_E = PassLevel_Title_E;
        w.ScoreTitle_C = PassLevel_ScoreTitle_C;
        w.ScoreTitle_E = PassLevel_ScoreTitle_E;
        w.HighScoreTitle_C = PassLevel_HighScoreTitle_C;
        w.HighScoreTitle_E = PassLevel_HighScoreTitle_E;
        w.TicketsTitle_C = PassLevel_TicketsTitle_C;
        w.TicketsTitle_E = PassLevel_TicketsTitle_E;
        w.TotalTicketsTitle_C = PassLevel_TotalTicketsTitle_C;
        w.TotalTicketsTitle_E = PassLevel_TotalTicketsTitle_E;
        w.Effect = PassLevel_Effect;
        w.NextLevelBtn = PassLevel_NextLevelBtn;
        w.NextLevelBtnEffect = PassLevel_NextLevelBtnEffect;
    } else {
        w.Widget = GameOver_Widget;
        w.Score = GameOver_Score;
        w.HighScore = GameOver_HighScore;
        w.Tickets = GameOver_Tickets;
        w.ToTalTickets = GameOver_ToTalTickets;
        w.RemoveAdsPrice = GameOver_RemoveAdsPrice;
        w.ExitBtn = GameOver_ExitBtn;
        w.ShopBtn = GameOver_ShopBtn;
        w.RemoveAdsBtn = GameOver_RemoveAdsBtn;
        w.DoubleBtn = GameOver_DoubleBtn;
        w.ExitBtnEffect = GameOver_ExitBtnEffect;
        w.ShopBtnEffect = GameOver_ShopBtnEffect;
        w.RemoveAdsBtnEffect = GameOver_RemoveAdsBtnEffect;
        w.DoubleBtnEffect = GameOver_DoubleBtnEffect;
        w.NewRecord_E = GameOver_NewRecord_E;
        w.NewRecord_C = GameOver_NewRecord_C;
        w.Title_C = GameOver_Title_C;
        w.Title_E = GameOver_Title_E;
        w.ScoreTitle_C = GameOver_ScoreTitle_C;
        w.ScoreTitle_E = GameOver_ScoreTitle_E;
        w.HighScoreTitle_C = GameOver_HighScoreTitle_C;
        w.HighScoreTitle_E = GameOver_HighScoreTitle_E;
        w.TicketsTitle_C = GameOver_TicketsTitle_C;
        w.TicketsTitle_E = GameOver_TicketsTitle_E;
        w.TotalTicketsTitle_C = GameOver_TotalTicketsTitle_C;
        w.TotalTicketsTitle_E = GameOver_TotalTicketsTitle_E;
        w.Effect = GameOver_Effect;
        w.RetryBtn = GameOver_RetryBtn;
        w.RetryBtnEffect = GameOver_RetryBtnEffect;
        w.VazoreBall = GameOver_VazoreBall;
    }
    return w;
}

// The inverse of roundEndWindow. A field added to RoundEndWindow has to be copied in both
// functions, and in both branches if both windows have it, or it is lost between binding and
// filling.
void GameSceneUIController::keepRoundEndWindow(const RoundEndWindow& w, bool passLevel) {
    if (passLevel) {
        PassLevel_Widget = w.Widget;
        PassLevel_Score = w.Score;
        PassLevel_HighScore = w.HighScore;
        PassLevel_Tickets = w.Tickets;
        PassLevel_ToTalTickets = w.ToTalTickets;
        PassLevel_RemoveAdsPrice = w.RemoveAdsPrice;
        PassLevel_ExitBtn = w.ExitBtn;
        PassLevel_ShopBtn = w.ShopBtn;
        PassLevel_RemoveAdsBtn = w.RemoveAdsBtn;
        PassLevel_DoubleBtn = w.DoubleBtn;
        PassLevel_ExitBtnEffect = w.ExitBtnEffect;
        PassLevel_ShopBtnEffect = w.ShopBtnEffect;
        PassLevel_RemoveAdsBtnEffect = w.RemoveAdsBtnEffect;
        PassLevel_DoubleBtnEffect = w.DoubleBtnEffect;
        PassLevel_NewRecord_E = w.NewRecord_E;
        PassLevel_NewRecord_C = w.NewRecord_C;
        PassLevel_Title_C = w.Title_C;
        PassLevel_Title_E = w.Title_E;
        PassLevel_ScoreTitle_C = w.ScoreTitle_C;
        PassLevel_ScoreTitle_E = w.ScoreTitle_E;
        PassLevel_HighScoreTitle_C = w.HighScoreTitle_C;
        PassLevel_HighScoreTitle_E = w.HighScoreTitle_E;
        PassLevel_TicketsTitle_C = w.TicketsTitle_C;
        PassLevel_TicketsTitle_E = w.TicketsTitle_E;
        PassLevel_TotalTicketsTitle_C = w.TotalTicketsTitle_C;
        PassLevel_TotalTicketsTitle_E = w.TotalTicketsTitle_E;
        PassLevel_Effect = w.Effect;
        PassLevel_NextLevelBtn = w.NextLevelBtn;
        PassLevel_NextLevelBtnEffect = w.NextLevelBtnEffect;
    } else {
        GameOver_Widget = w.Widget;
        GameOver_Score = w.Score;
        GameOver_HighScore = w.HighScore;
        GameOver_Tickets = w.Tickets;
        GameOver_ToTalTickets = w.ToTalTickets;
        GameOver_RemoveAdsPrice = w.RemoveAdsPrice;
        GameOver_ExitBtn = w.ExitBtn;
        GameOver_ShopBtn = w.ShopBtn;
        GameOver_RemoveAdsBtn = w.RemoveAdsBtn;
        GameOver_DoubleBtn = w.DoubleBtn;
        GameOver_ExitBtnEffect = w.ExitBtnEffect;
        GameOver_ShopBtnEffect = w.ShopBtnEffect;
        GameOver_RemoveAdsBtnEffect = w.RemoveAdsBtnEffect;
        GameOver_DoubleBtnEffect = w.DoubleBtnEffect;
        GameOver_NewRecord_E = w.NewRecord_E;
        GameOver_NewRecord_C = w.NewRecord_C;
        GameOver_Title_C = w.Title_C;
        GameOver_Title_E = w.Title_E;
        GameOver_ScoreTitle_C = w.ScoreTitle_C;
        GameOver_ScoreTitle_E = w.ScoreTitle_E;
        GameOver_HighScoreTitle_C = w.HighScoreTitle_C;
        GameOver_HighScoreTitle_E = w.HighScoreTitle_E;
        GameOver_TicketsTitle_C = w.TicketsTitle_C;
        GameOver_TicketsTitle_E = w.TicketsTitle_E;
        GameOver_TotalTicketsTitle_C = w.TotalTicketsTitle_C;
        GameOver_TotalTicketsTitle_E = w.TotalTicketsTitle_E;
        GameOver_Effect = w.Effect;
        GameOver_RetryBtn = w.RetryBtn;
        GameOver_RetryBtnEffect = w.RetryBtnEffect;
        GameOver_VazoreBall = w.VazoreBall;
    }
}

void GameSceneUIController::bindWidgets() {
    // Comes first because the pause, in-game and round-end window objects read below are not
    // looked up in this function. A window that is still null is skipped together with its
    // widgets.
    bindSharedWidgets();
    const GameObject* root = &gameObject();
    GameWindow_Tutorial = findObject(root, "GameWindow_Tutorial");
    PauseBtn = find<vt::UIButton>(root, "PauseBtn");
    PauseBtnEffect = effectOf(PauseBtn);

    // Round-end windows.
    RoundEndWindow gameOver;
    // The widgets are gathered in a local record and then copied to the GameOver_ members; the
    // second pass does the same for the PassLevel_ members. The flag given to both calls must
    // match, or one window's widgets land in the other's members.
    bindRoundEndWindow(false, gameOver);
    keepRoundEndWindow(gameOver, false);
    RoundEndWindow passLevel;
    bindRoundEndWindow(true, passLevel);
    keepRoundEndWindow(passLevel, true);

    // Pause window.
    if (const GameObject* p = GameWindow_Pause.get()) {
        Pause_GravityBtn = find<vt::UIButton>(p, "GravityBtn");
        // The search starts at the button, not at the window, since a name as plain as "Sprite"
        // could match some other widget there.
        if (Pause_GravityBtn) Pause_GravityBtnSprite = find<vt::UISprite>(&Pause_GravityBtn->gameObject(), "Sprite");
        Pause_NoviceModeBtn = find<vt::UIButton>(p, "NoviceModeBtn");
        Pause_ExpertModeBtn = find<vt::UIButton>(p, "ExpertModeBtn");
        Pause_NoviceModeOn = findObject(p, "NoviceModeOn");
        Pause_ExpertModeOn = findObject(p, "ExpertModeOn");
        // Paired by position with captionNames, ten entries each, under the same rule as the
        // tables in bindRoundEndWindow.
        Ref<GameObject>* captions[] = {&Pause_PlayerMode_c, &Pause_PlayerMode_e, &Pause_Novice_c, &Pause_Novice_e,
                                       &Pause_Expert_c, &Pause_Expert_e, &Pause_Trail_c, &Pause_Trail_e,
                                       &Pause_Sensitivity_c, &Pause_Sensitivity_e};
        const char* captionNames[] = {"PlayerMode_c", "PlayerMode_e", "Novice_c", "Novice_e", "Expert_c",
                                      "Expert_e", "Trail_c", "Trail_e", "Sensitivity_c", "Sensitivity_e"};
        for (std::size_t i = 0; i < std::size(captionNames); ++i) *captions[i] = findObject(p, captionNames[i]);
        Pause_GravityBtnEffect = effectOf(Pause_GravityBtn);
        Pause_NoviceModeBtnEffect = effectOf(Pause_NoviceModeBtn);
        Pause_ExpertModeBtnEffect = effectOf(Pause_ExpertModeBtn);
    }

    // In-game bar and task panel.
    if (const GameObject* g = GameWindow_InGame.get()) {
        InGame_HelpBtn = find<vt::UIButton>(g, "HelpBtn");
        InGame_HelpBtnEffect = effectOf(InGame_HelpBtn);
        crazyModeContainer = findObject(g, "CrazyModeContainer");
        SpeedballClock = findObject(g, "SpeedballClock");
        if (const GameObject* clock = SpeedballClock.get()) SpeedballClock_Time = find<vt::UILabel>(clock, "Time");
        if (const GameObject* c = crazyModeContainer.get()) {
            crazyMode_E = find<vt::UILabel>(c, "E");
            crazyMode_C = find<vt::UILabel>(c, "C");
            crazyMode_Level = find<vt::UILabel>(c, "Level");
            for (std::size_t i = 0; i < taskRows.size(); ++i) {
                const std::string row = kRowNames[i];
                TaskRow& r = taskRows[i];
                r.part = findObject(c, (row + "Part").c_str());
                r.info_E = find<vt::UILabel>(c, (row + "_info_E").c_str());
                r.info_C = find<vt::UILabel>(c, (row + "_info_C").c_str());
                r.num = find<vt::UILabel>(c, (row + "_num").c_str());
                // The clip player sits on the row's part object itself. If the part is missing,
                // the reference stays empty and the row is marked done without a clip.
                if (r.part) r.animation = Ref<vt::Animation>(r.part->getComponent<vt::Animation>());
            }
        }
    }
}

// Uses the references found by bindWidgets, so it has to run after it.
void GameSceneUIController::bindButtons() {
    bindSharedButtons();
    onClick(PauseBtn, [this] { PauseBtnClick(); });
    onClick(Pause_GravityBtn, [this] { Pause_GravityBtnClick(); });
    onClick(Pause_NoviceModeBtn, [this] { Pause_NoviceModeBtnClick(); });
    onClick(Pause_ExpertModeBtn, [this] { Pause_ExpertModeBtnClick(); });
    onClick(InGame_HelpBtn, [this] { HelpBtnClick(); });
}

// ---------------------------------------------------------------- reset

void GameSceneUIController::Reset() {
    // 1.-8.
    ResetScreen();
    show(GameWindow_Tutorial, false);
    // The state becomes Tutorial although the window was just hidden: ShowTutorial only opens the
    // window, and HideTutorial closes it only in this state.
    if (GameDate::showTutorial) inGameWindowState = State::Tutorial;
    // Cleared before SetUpCrazyLevel, which already redraws the rows. A leftover combo flag would
    // make that redraw skip the combo row, and leftover finished flags would keep a newly met
    // target from being coloured and announced.
    whetherComboIsAchieve = false;
    whetherTask1Finished = whetherTask2Finished = whetherTask3Finished = false;
    // 9.
    if (GameController::CrazyMode) {
        SetUpCrazyLevel();
    } else {
        // Level 0 is also what KeepPlaceOnLeaving stores for a classic round.
        taskLevel = 0;
        show(crazyModeContainer, false);
    }
    // Crazy mode wins: even with SpeedballMode left true, a crazy level shows no clock.
    show(SpeedballClock, GameController::SpeedballMode && !GameController::CrazyMode);
    // No clock value gives -1, so the first frame of the new round writes the label even when the
    // last round ended on the same figure.
    shownClockSeconds_ = -1;
    // 10.
    GameState::state = GameState::State::Reset;
}

// Exactly one object of the pair is asked to show. The choice is made at the time of the call, so
// a later change of language needs another call.
void GameSceneUIController::ShowLanguage(GameObject* english, GameObject* chinese) const {
    show(english, GameDate::showEnglishVersion);
    show(chinese, !GameDate::showEnglishVersion);
}

// ---------------------------------------------------------------- each frame

void GameSceneUIController::Update() {
    KeepFocusOnWindows();
    HandleBackKey();
    ShowSpeedballClock();
    RunTicketCounts();
    windows_.UpdateLoadingBar();
    flushReports(false);
}

void GameSceneUIController::ShowSpeedballClock() {
    const GameController* round = GameController::instance;
    vt::UILabel* label = SpeedballClock_Time.get();
    if (!round || !label || !GameController::SpeedballMode) return;
    // Whole seconds, rounded up: the clock shows 0:00 only once the time is over.
    const int seconds = static_cast<int>(std::ceil(round->speedballClock));
    // With 59.2 seconds left the value is 60 and reads 1:00; with 0.3 left it reads 0:01. Frames
    // that fall within the same whole second return here and leave the label alone.
    if (seconds == shownClockSeconds_) return;
    shownClockSeconds_ = seconds;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    label->setText(text);
}

// ---------------------------------------------------------------- pause window

void GameSceneUIController::PauseBtnClick() { PressPause(PauseBtnEffect.get()); }

// Redraws the whole window from the stored settings. The setting buttons save first and then call
// this, so no widget carries a state of its own.
void GameSceneUIController::JudgePauseWindow() {
    JudgeSharedPauseSettings();
    if (vt::UISlider* s = Pause_Sensitivity.get()) {
        // Maps the stored sensitivity back to the slider position, the reverse of
        // Pause_SensitivityChange. It is set without notifying, so that drawing the window does
        // not count as the player moving the slider.
        s->setValueWithoutNotify((GameDate::sensitivity - kSensitivityMin) / kSensitivityRange);
    }
    if (vt::UISprite* s = Pause_GravityBtnSprite.get()) s->setSpriteName(GameDate::isGravityOn ? "Pause_OnBtn" : "Pause_OffBtn");
    // Placed after the shared settings have been drawn, so that hiding the vibration row has the
    // last word on iOS.
    if (GameDate::iosPlatform) {
        show(Pause_Vibrate, false);
        if (Pause_VibrateBtn) Pause_VibrateBtn->gameObject().setActive(false);
    }
    // The active mode shows its "on" marker and the other mode shows its button: with expert on,
    // only the novice button can be pressed, and the other way round.
    const bool expert = GameDate::isWakeOn;
    show(Pause_ExpertModeOn, expert);
    if (Pause_NoviceModeBtn) Pause_NoviceModeBtn->gameObject().setActive(expert);
    if (Pause_ExpertModeBtn) Pause_ExpertModeBtn->gameObject().setActive(!expert);
    show(Pause_NoviceModeOn, !expert);
    ShowLanguage(Pause_PlayerMode_e.get(), Pause_PlayerMode_c.get());
    ShowLanguage(Pause_Novice_e.get(), Pause_Novice_c.get());
    ShowLanguage(Pause_Expert_e.get(), Pause_Expert_c.get());
    ShowLanguage(Pause_Trail_e.get(), Pause_Trail_c.get());
    ShowLanguage(Pause_Sensitivity_e.get(), Pause_Sensitivity_c.get());
}

void GameSceneUIController::Pause_GravityBtnClick() {
    windows_.Click(Pause_GravityBtnEffect.get(), [this] {
        // The new value is taken from the setting at the moment the action runs, and the redraw
        // follows the save so that the sprite shows the new state.
        GameDate::saveGravity(!GameDate::isGravityOn);
        JudgePauseWindow();
    }, {.when = InGameWindowPattern::When::Now});
}

// Stores a fixed value instead of flipping the old one, so a repeated click changes nothing more.
// The expert button does the same with true.
void GameSceneUIController::Pause_NoviceModeBtnClick() {
    windows_.Click(Pause_NoviceModeBtnEffect.get(), [this] {
        GameDate::saveWake(false);
        JudgePauseWindow();
    }, {.when = InGameWindowPattern::When::Now});
}

void GameSceneUIController::Pause_ExpertModeBtnClick() {
    windows_.Click(Pause_ExpertModeBtnEffect.get(), [this] {
        GameDate::saveWake(true);
        JudgePauseWindow();
    }, {.when = InGameWindowPattern::When::Now});
}

// A value of 0 stores kSensitivityMin, and 1 stores kSensitivityMin plus kSensitivityRange.
// JudgePauseWindow holds the inverse formula, so the two must be changed together.
void GameSceneUIController::Pause_SensitivityChange(float value) {
    GameDate::saveSensitivity(value * kSensitivityRange + kSensitivityMin);
}

// ---------------------------------------------------------------- tutorial

void GameSceneUIController::HelpBtnClick() {
    // Help opens only during play with no other window in front; the Tutorial state is let through
    // as well. The same test serves as the accept condition of the click and again inside the
    // delayed action.
    auto allowed = [this] {
        return GameState::state == GameState::State::InGame &&
               (inGameWindowState == State::Null || inGameWindowState == State::Tutorial);
    };
    windows_.Click(InGame_HelpBtnEffect.get(), [this, allowed] {
        // The round may have ended during the delay.
        if (!allowed()) return;
        show(GameWindow_Tutorial, true);
        if (GameController::instance) GameController::instance->EnableTutorialPlane();
        // The old state is kept before it is overwritten. If help is pressed while the tutorial
        // state is already set, both variables hold Tutorial, which is why ClearForRoundEnd checks
        // both.
        preInGameWindowState = inGameWindowState;
        inGameWindowState = State::Tutorial;
        reportWindow("GameWindow_Tutorial");
    }, {.accept = allowed});
}

// Leaves inGameWindowState alone. It chooses the two lines by the last input device each time it
// is called, so a player who changes device gets the matching text at the next showing.
void GameSceneUIController::ShowTutorial() {
    // A player on keys or a pad is told their own way to roll.
    const bool keys = vt::Input::lastDevice() != vt::InputDevice::Pointer;
    if (const GameObject* t = GameWindow_Tutorial.get()) {
        setText(find<vt::UILabel>(t, "Line1"), keys ? "Hold Space to roll!" : "Swipe up to roll the ball!");
        setText(find<vt::UILabel>(t, "Line2"), keys ? "A and D aim; let go at the power." : "Faster rolls farther; the angle aims.");
    }
    show(GameWindow_Tutorial, true);
    reportWindow("GameWindow_Tutorial");
}

void GameSceneUIController::HideTutorial() {
    // In any other state the overlay and the saved window states are left alone, so a call while,
    // say, a round-end window is up cannot reset that window's state.
    if (inGameWindowState == State::Tutorial) {
        show(GameWindow_Tutorial, false);
        if (GameController::instance) GameController::instance->DisableTutorialPlane();
        inGameWindowState = State::Null;
        preInGameWindowState = State::Null;
    }
    // Separate from the state check above: the first-play flag is stored as done even if no
    // tutorial state was set. When it is off already, nothing is saved.
    if (GameDate::showTutorial) GameDate::saveTutorial(false);
}

void GameSceneUIController::ClearForRoundEnd() {
    // The round is over: the help overlay goes, but the first-play flag stays as it is.
    show(GameWindow_Tutorial, false);
    if (GameController::instance) GameController::instance->DisableTutorialPlane();
    // Only Tutorial is replaced, so a pause or round-end state set by then is kept. The previous
    // state is checked too, since a Tutorial left there would outlive the overlay.
    if (inGameWindowState == State::Tutorial) inGameWindowState = State::Null;
    if (preInGameWindowState == State::Tutorial) preInGameWindowState = State::Null;
}

// ---------------------------------------------------------------- leaving

// The crazy level played becomes the current one; a classic round stores level 0. The hall's Crazy
// button opens the level chooser, so no player's place is lost by it.
void GameSceneUIController::ReturnSpawnedObjects() {
    if (AllSpawnPoolRoot::instance) AllSpawnPoolRoot::instance->retry();
}

void GameSceneUIController::KeepPlaceOnLeaving() { GameDate::saveCrazyModeLevel(GameController::CrazyMode ? taskLevel : 0); }

// ---------------------------------------------------------------- task panel

void GameSceneUIController::SetUpCrazyLevel() {
    // 1.-2.
    show(crazyModeContainer, true);
    // Pulls a stored level into the table's range: if there were 20 levels, a stored 20 would
    // become 19. This needs a level count of at least 1.
    taskLevel = std::clamp(GameDate::crazyModeLevel, 0, GameDate::crazyModeLevelCount - 1);
    // -1 stands for "no such target". If the table or the row is missing, the level keeps five of
    // them: the task list stays empty, all rows are hidden, and ShowGameOverCrazyMode ends the
    // level as lost.
    Task task{-1, -1, -1, -1, -1};
    const PrototypeManagerCenter* tables = PrototypeManagerCenter::instance;
    const P_CrazyModeData* row = tables && tables->_pCrazyModeManager ? tables->_pCrazyModeManager->GetItemByKey(taskLevel) : nullptr;
    if (row) {
        task = Task{row->GetTargetScore(), row->GetTargetBonus(), row->GetTargeCombo(), row->GetTargetTickets(),
                    row->GetTargetExtraBall()};
    }
    currentTaskData = task;
    // 3.
    const bool english = GameDate::showEnglishVersion;
    // The label of the language not in use is emptied, not hidden.
    setText(crazyMode_E, english ? kCaptionE[0] : "");
    setText(crazyMode_C, english ? "" : kCaptionC[0]);
    // Levels are counted from 0 inside and from 1 on screen, so taskLevel 4 reads "LEVEL 5".
    setText(crazyMode_Level, "LEVEL " + std::to_string(taskLevel + 1));
    // 5. before 4: a row whose target is met already (a target of 0) is drawn done, with its clip.
    RefreshTaskInfo();
    InitTask(currentTaskData);
}

void GameSceneUIController::InitTask(const Task& task) {
    currentTask.clear();
    // The order defines the kind numbers 1 to 5 used by CurrentTaskNum, GameControllerData and the
    // caption tables; all of them must change together.
    const int targets[5] = {task.TargetScore, task.TargetBonus, task.TargetCombo, task.TargetTickets, task.TargetExtraBall};
    for (int kind = 1; kind <= 5; ++kind) {
        // The list packs the targets that exist into the first rows. Targets of 500, -1, 4, -1, -1
        // give kinds 1 and 3, so row 0 shows the score and row 1 the combo. A target of 0 counts
        // as set and is met at once.
        if (targets[kind - 1] != -1) currentTask.push_back(kind);
    }
    TaskChange();
}

// Undoes what ChangeTaskShow does to a finished row. The scale is put back by hand after the clip
// is stopped, so that a row interrupted in mid-clip does not keep an odd size.
void GameSceneUIController::RefreshTaskInfo() {
    for (TaskRow& r : taskRows) {
        rowColour(r.info_E, kRowInProgress);
        rowColour(r.info_C, kRowInProgress);
        rowColour(r.num, kRowInProgress);
        if (vt::Animation* a = r.animation.get()) a->stop();
        if (GameObject* part = r.part.get()) part->transform().setLocalScale(vt::Vec3{1.0f});
    }
}

void GameSceneUIController::TaskChange() {
    // A copy: a subscriber may change the list.
    const std::vector<std::function<void()>> subscribers = taskChangeEvent;
    for (const auto& s : subscribers) s();
}

void GameSceneUIController::ChangeTaskShow() {
    bool* finished[3] = {&whetherTask1Finished, &whetherTask2Finished, &whetherTask3Finished};
    const bool english = GameDate::showEnglishVersion;
    for (std::size_t i = 0; i < taskRows.size(); ++i) {
        TaskRow& r = taskRows[i];
        // A level with fewer targets shows fewer rows.
        if (i >= currentTask.size()) {
            show(r.part, false);
            continue;
        }
        show(r.part, true);
        // A combo row is left as drawn once its target has been reached, so a later fall of
        // comboCount cannot turn it back into an unmet one.
        const int kind = currentTask[i];
        // 1.
        if (kind == 3 && whetherComboIsAchieve) continue;
        // 2.-4.
        const int c = GameControllerData(kind);
        // For the combo kind this call also sets whetherComboIsAchieve. The check above has
        // already been passed, so this pass still draws the row as done and the following passes
        // skip it.
        const int t = CurrentTaskNum(kind);
        setText(english ? r.info_E : r.info_C, CurrentTaskInfo(kind));
        setText(english ? r.info_C : r.info_E, "");
        // Progress is capped at the target: a score of 620 against 500 reads "500 / 500", while
        // 320 reads "320 / 500".
        const int shown = c < t ? c : t;
        setText(r.num, std::to_string(shown) + " / " + std::to_string(t));
        // 5.
        if (c >= t && !*finished[i]) {
            // The panel is redrawn at each change, so the finished flag lets the sound, the
            // colours and the clip run once per row and round. Reset clears it.
            play(AudioName::taskFinish);
            rowColour(r.info_E, kRowDone[i]);
            rowColour(r.info_C, kRowDone[i]);
            rowColour(r.num, kRowDone[i]);
            if (vt::Animation* a = r.animation.get()) a->play("TaskDone");
            *finished[i] = true;
        }
    }
}

int GameSceneUIController::CurrentTaskNum(int kind) {
    switch (kind) {
        case 1: return currentTaskData.TargetScore;
        case 2: return currentTaskData.TargetBonus;
        case 3:
            // Reading the combo target has this side effect, which is why the method is not const.
            // The flag is only ever raised here; Reset lowers it.
            if (GameController::instance && GameController::instance->comboCount >= currentTaskData.TargetCombo) {
                whetherComboIsAchieve = true;
            }
            return currentTaskData.TargetCombo;
        case 4: return currentTaskData.TargetTickets;
        case 5: return currentTaskData.TargetExtraBall;
        default: return 0;
    }
}

// Returns the live counter that belongs to a kind, or 0 when no round exists. With Scorebouns at
// its initial 1, a bonus target of 3 reads "1 / 3", not "0 / 3".
int GameSceneUIController::GameControllerData(int kind) const {
    const GameController* round = GameController::instance;
    if (!round) return 0;
    switch (kind) {
        case 1: return round->Score_Current;
        case 2: return round->Scorebouns;
        case 3: return round->comboCount;
        case 4: return round->ticketsCount;
        case 5: return round->extraBallCount;
        default: return 0;
    }
}

std::string GameSceneUIController::CurrentTaskInfo(int kind) const {
    // Kind 0 is refused as well, because index 0 of the tables holds the panel title; anything
    // above 5 would read past their end.
    if (kind < 1 || kind > 5) return {};
    return GameDate::showEnglishVersion ? kCaptionE[kind] : kCaptionC[kind];
}

// ---------------------------------------------------------------- round end

void GameSceneUIController::ShowGameOver() { BeginRoundEnd(false); }

void GameSceneUIController::ShowPassLevel() { BeginRoundEnd(true); }

void GameSceneUIController::ShowGameOverCrazyMode() {
    // Once either round-end flag is set the result stands, and a further call cannot open the
    // other window on top.
    if (flag_ShowGameOver || flag_ShowPassLevel) return;
    // Every target the level sets (never more entries than the list holds) must be met.
    bool passed = !currentTask.empty();
    // One unmet target is enough to lose: with targets of 500 points and a combo of 4, a score of
    // 620 and a combo of 3 is a game over. An empty list never passes.
    for (std::size_t i = 0; i < currentTask.size() && i < taskRows.size(); ++i) {
        const int kind = currentTask[i];
        if (GameControllerData(kind) < CurrentTaskNum(kind)) {
            passed = false;
            break;
        }
    }
    if (passed) {
        ShowPassLevel();
    } else {
        ShowGameOver();
    }
}

int GameSceneUIController::RewardWithBuff(int raw, float ballBuff) {
    // The small addition makes up for fractions a float cannot hold exactly. A buff of 0.7f is
    // slightly below 0.7, so 10 tickets give 16.9999999, which floor alone would cut to 16; with
    // it the result is 17. Real fractions are still dropped: 5 tickets at a buff of 0.5 give 7.
    const double win = std::floor(static_cast<double>(raw) * (1.0 + static_cast<double>(ballBuff)) + 1e-4);
    return static_cast<int>(win);
}

void GameSceneUIController::RecordRoundEnd() {
    // What the window will show, captured before anything is written.
    const bool crazy = GameController::CrazyMode;
    const GameController* round = GameController::instance;
    const int score = round ? round->Score_Current : 0;
    const int raw = round ? round->currentRoundWinTickets : 0;
    // Stays 0 when the table or the row of the chosen ball is missing, so the round then pays its
    // plain tickets.
    float buff = 0.0f;
    if (PrototypeManagerCenter::instance && PrototypeManagerCenter::instance->_pLanguageInfoManager) {
        if (const auto* row = PrototypeManagerCenter::instance->_pLanguageInfoManager->GetItemByKey(GameDate::ballTexture)) {
            buff = row->GetBallBuff();
        }
    }
    // Taken before saveChange below, so that the old total is still known after the reward has
    // been stored.
    totalBefore_ = GameDate::totalTickets;
    const bool speedball = !crazy && GameController::SpeedballMode;
    // Each mode is measured against its own best score: crazy first, then Speedball, otherwise
    // classic.
    bestBefore_ = crazy ? GameDate::bestScoreChallenge : speedball ? GameDate::bestScoreSpeedball : GameDate::bestScore;
    // A tie is no record, so equalling the old best shows no badge and stores no new score.
    isRecord_ = score > bestBefore_;
    winThisRound_ = RewardWithBuff(raw, buff);
    // Everything the round earned is kept now, in one transaction, before any dialog or advert could
    // be left unanswered: a kill leaves the round counted, passed and paid, or not at all.
    ProfileChange change;
    // Reads flag_ShowPassLevel, here and for the level progress below, so the flag must be set
    // before this method runs.
    change.reason = flag_ShowPassLevel ? "crazy level passed" : "round reward";
    // A negative result is stored as 0, so a round cannot take tickets away.
    change.tickets = std::max(0, winThisRound_);
    change.playCount = GameDate::PlayCount + 1;
    // Only the best score of the mode just played is put into the change; the other modes' fields
    // are left unset.
    if (isRecord_) {
        if (crazy) {
            change.round.bestScoreChallenge = score;
        } else if (speedball) {
            change.round.bestScoreSpeedball = score;
        } else {
            change.round.bestScore = score;
        }
    }
    if (flag_ShowPassLevel) {
        // Finished takes the index of the level just passed and unlocked the one after it: passing
        // index 4 stores 4 and 5.
        change.round.crazyLevelFinished = std::min(taskLevel, GameDate::crazyModeLevelCount - 1);
        change.round.crazyLevelUnlocked = taskLevel + 1;
    }
    GameDate::saveChange(change);
}

void GameSceneUIController::FillRoundEndResults(const RoundEndWidgets& shared, bool passLevel) {
    const RoundEndWindow w = roundEndWindow(passLevel);
    // 2.
    play(passLevel ? AudioName::win : AudioName::gameover);
    // 5. (PlayCount, like the rest of the round's results, was stored when the round ended.)
    // 6.-7.
    ShowLanguage(w.Title_E.get(), w.Title_C.get());
    ShowLanguage(w.ScoreTitle_E.get(), w.ScoreTitle_C.get());
    ShowLanguage(w.HighScoreTitle_E.get(), w.HighScoreTitle_C.get());
    ShowLanguage(w.TicketsTitle_E.get(), w.TicketsTitle_C.get());
    ShowLanguage(w.TotalTicketsTitle_E.get(), w.TotalTicketsTitle_C.get());
    // The badge of an earlier round may still be showing, so both are hidden first and one comes
    // back only for a new record.
    show(w.NewRecord_E, false);
    show(w.NewRecord_C, false);
    // 8.
    const bool crazy = GameController::CrazyMode;
    if (vt::UISprite* mascot = w.VazoreBall.get()) mascot->setSpriteName(crazy ? "VazoreBall_Lose" : "VazoreBall");
    if (isRecord_) {
        ShowLanguage(w.NewRecord_E.get(), w.NewRecord_C.get());
        play(AudioName::newhighscore);
    }
    // 9.
    const int score = GameController::instance ? GameController::instance->Score_Current : 0;
    setText(shared.Score, std::to_string(score));
    // bestBefore_ is the best from before this round was saved. With an old best of 300, a score
    // of 420 shows 420 and a score of 250 shows 300.
    setText(w.HighScore, std::to_string(isRecord_ ? score : bestBefore_));
}

// A classic game over celebrates its count; a lost crazy level does not.
bool GameSceneUIController::celebratesGameOver() const { return !GameController::CrazyMode; }

bool GameSceneUIController::showingRoundEnd() const {
    return inGameWindowState == State::GameOver || inGameWindowState == State::PassLevel;
}

// Levels count from 0, so the last one has the index count - 1.
bool GameSceneUIController::hasNextLevel() const { return taskLevel != GameDate::crazyModeLevelCount - 1; }

// ---------------------------------------------------------------- doubling and ad removal

// The doubled tickets are stored already (AdvertRequests): the window counts up to them, when it
// still shows the round the video was watched for.
void GameSceneUIController::DoubleBtnClickCallBack(long long round) {
    // Each condition stops a wrong count: round 0 names no round, another id belongs to an earlier
    // round, doubled_ marks one already handled, and a reward of 0 or less leaves nothing to add.
    if (round == 0 || round != roundId_ || doubled_ || currentRoundWinTicketsCache <= 0) return;
    doubled_ = true;
    CutRewardCount(showingRoundEnd() && (flag_ShowPassLevel || celebratesGameOver()));
    // The stored total already contains the extra tickets, so the count starts that much lower:
    // with 130 stored and a reward of 15, it climbs from 115 to 130.
    currentRoundShowTicketsInfo = GameDate::totalTickets - currentRoundWinTicketsCache;
    // The step is worked out once and then reused, so a count that already has its step keeps it.
    if (!flagCalculateStepOnce) {
        ticketCountChangeStep = CountStep(currentRoundWinTicketsCache);
        flagCalculateStepOnce = true;
    }
    // Raised last, when the starting figure and the step are both in place.
    beginNumChangeHandleDouble = true;
}

// ---------------------------------------------------------------- window buttons

void GameSceneUIController::RetryRound() {
    // The round is reset before the screen, because Reset draws the task rows from the round's
    // counters. In the other order the old score could mark a target as finished at the start of
    // the retry.
    if (GameController::instance) GameController::instance->Reset();
    Reset();
    fade();
}

void GameSceneUIController::NextLevel() {
    // Saved before Reset, since SetUpCrazyLevel takes the level from GameDate again and would
    // otherwise load the one just played.
    taskLevel = GameDate::saveCrazyModeLevel(taskLevel + 1);
    if (GameController::instance) GameController::instance->Reset();
    Reset();
    fade();
}

// ---------------------------------------------------------------- gift

// A gift still to earn is drawn dimmed, so the player sees it cannot be opened yet.
void GameSceneUIController::DrawGift(vt::UIButton& gift, bool ready) {
    // Only the colour of the "Box" sprite changes; the button itself is not switched off here, and
    // a gift without such a sprite is left as it is.
    if (vt::UISprite* box = GameUtility::FindDeepChild<vt::UISprite>(&gift.gameObject(), "Box")) {
        box->setColor(ready ? vt::Color::white() : vt::Color::rgba(0.55f, 0.5f, 0.6f, 0.75f));
    }
}



vt::UIButton* GameSceneUIController::PauseButton() const { return PauseBtn.get(); }
