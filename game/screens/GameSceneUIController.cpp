/*
 * Drives the play scene's windows from the start of a round to its end. Awake finds the widgets by
 * name, attaches the handlers and calls Reset, which brings the screen to its start-of-round state
 * and is run again for a retry or the next level. A round end first passes through RecordRoundEnd,
 * which stores the results and captures the values to show; later an AfterJudge method fills the
 * matching window from those captured values and starts the delayed ticket count. The flag_ fields
 * tell which round end is under way, and the guards beside them keep its steps from running twice.
 */
#include "game/screens/GameSceneUIController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/ProfileChange.h"
#include "game/foundation/GameState.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/MyMathTools.h"
#include "game/foundation/SceneFadeIn.h"
#include "game/foundation/SceneNames.h"
#include "game/hall/MainSceneUIController.h"
#include "game/lane/AllSpawnPoolRoot.h"
#include "game/lane/GameController.h"
#include "game/native/NativeCallbackTargets.h"

using vt::Color;
using vt::Coroutine;
using vt::GameObject;
using vt::Ref;

namespace {

using State = InGameWindowState;

// A row's gradient keeps this white top in both states; the bottom colour alone tells an
// unfinished row from a finished one.
constexpr Color kRowTop = Color::rgba(1.0f, 1.0f, 1.0f);
constexpr Color kRowInProgress = Color::rgba(138.0f / 255.0f, 138.0f / 255.0f, 138.0f / 255.0f);
// Indexed by the row's position in the panel, not by task kind, so the same kind can end in a
// different colour on another level.
constexpr Color kRowDone[3] = {Color::rgba(60.0f / 255.0f, 1.0f, 86.0f / 255.0f),
                               Color::rgba(1.0f, 204.0f / 255.0f, 112.0f / 255.0f),
                               Color::rgba(49.0f / 255.0f, 221.0f / 255.0f, 1.0f)};
// Prefixes of the child names: bindWidgets appends "Part", "_info_E", "_info_C" and "_num" to
// them. There must be at least as many entries as there are task rows.
constexpr const char* kRowNames[3] = {"Task01", "Task02", "Task03"};
// Captions by task kind (index 0: the panel title).
constexpr const char* kCaptionE[6] = {"Task:", "Score:", "Bonus:", "Combo:", "Tickets:", "ExtraBall:"};
// Same order as kCaptionE, because CurrentTaskInfo uses one kind as the index into either table. A
// new kind needs an entry at the same place in both.
constexpr const char* kCaptionC[6] = {"任务：", "目标分：", "加倍：", "连击：", "门票：", "额外球："};

// Tickets the player earned on this screen, with the reason the run's ledger shows.
void payTickets(int tickets, const char* reason) {
    // A zero or negative amount is dropped, so this helper can add tickets but not take them away,
    // and a round that won nothing saves no change.
    if (tickets <= 0) return;
    ProfileChange change;
    change.reason = reason;
    change.tickets = tickets;
    GameDate::saveChange(change);
}

void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
// Takes handles to plain objects and to components alike. For a component it is the owning object
// that is switched, so its children go with it. An empty handle is ignored, which lets the callers
// pass widgets that one of the windows does not have.
template <class T>
void show(const Ref<T>& r, bool on) {
    if (T* t = r.get()) {
        if constexpr (std::is_same_v<T, GameObject>) {
            t->setActive(on);
        } else {
            t->gameObject().setActive(on);
        }
    }
}
void setText(const Ref<vt::UILabel>& label, std::string text) {
    if (vt::UILabel* l = label.get()) l->setText(std::move(text));
}
void play(AudioName name) {
    if (AudioController::instance) AudioController::instance->playClip(name);
}
void fade() {
    if (SceneFadeIn::instance) SceneFadeIn::instance->reset(SceneFadeIn::kNormalStep);
}
void rowColour(const Ref<vt::UILabel>& label, Color bottom) {
    if (vt::UILabel* l = label.get()) {
        // The gradient has to be on for the two colours to count, so it is switched on here
        // instead of relying on how the label was set up.
        l->setGradient(true);
        l->setGradientTop(kRowTop);
        l->setGradientBottom(bottom);
    }
}

// A failed lookup is logged and gives an empty handle rather than stopping the screen. The code
// that uses the widgets tests for this, so a missing widget costs its own function and leaves the
// rest working.
template <class T>
Ref<T> find(const GameObject* parent, const char* name) {
    T* found = GameUtility::FindDeepChild<T>(parent, name);
    if (!found) vt::Log::errorf("GameSceneUIController: no %s below %s", name, parent ? parent->name().c_str() : "(none)");
    return Ref<T>(found);
}
Ref<GameObject> findObject(const GameObject* parent, const char* name) {
    GameObject* found = GameUtility::FindDeepChild(parent, name);
    if (!found) vt::Log::errorf("GameSceneUIController: no %s below %s", name, parent ? parent->name().c_str() : "(none)");
    return Ref<GameObject>(found);
}
// The press effect of a button: its child "effect".
Ref<GameObject> effectOf(const Ref<vt::UIButton>& button) {
    // A button that was not found has been logged already; returning early avoids a second message
    // about its effect.
    if (!button) return {};
    return findObject(&button->gameObject(), "effect");
}

}  // namespace

// ---------------------------------------------------------------- creation

void GameSceneUIController::Awake() {
    instance = this;
    NativeCallbackTargets::registerModeScreen(this);
    GameDate::internalEscapseCanWork(false);
    // Must come before bindButtons, which skips empty handles: in the other order no button would
    // get its handler.
    bindWidgets();
    bindButtons();
    // Subscribed before Reset at the end of this method, because in crazy mode Reset reaches
    // TaskChange, and without a subscriber the task rows would not be drawn for the first round.
    taskChangeEvent.emplace_back([this] { ChangeTaskShow(); });
    windows_.setMask(GameWindow_Mask.get());
    windows_.setAdNotice(GameWindow_Ad.get());
    // The lookup is made only when its window exists, so a missing window is logged once and not
    // again for the bar inside it.
    jindu = GameWindow_Loading ? find<vt::UISprite>(GameWindow_Loading.get(), "jindu") : Ref<vt::UISprite>();
    windows_.setLoadingWindow(GameWindow_Loading.get(), jindu.get());
    windows_.progress.reset();
    windows_.sceneToload = false;
    windows_.sceneLoadOnce = true;
    // Comes last because it hides the windows, draws the task rows and clears the round's flags,
    // all of which work on the handles bound above.
    Reset();
}

void GameSceneUIController::OnDestroy() {
    flushReports(true);
    // The subscriber captured this object, so it must not outlive the screen.
    taskChangeEvent.clear();
    NativeCallbackTargets::unregisterModeScreen(this);
    // Another screen may have put itself into instance in its own Awake by now; clearing it
    // without this test would cut off that newer screen.
    if (instance == this) instance = nullptr;
}

void GameSceneUIController::bindRoundEndWindow(GameObject* window, const char* panelName, RoundEndWindow& w) {
    // A missing window leaves the record empty, and keepRoundEndWindow then stores empty handles.
    // The searches below start at the window and not at the root because both round-end windows
    // use the same child names, such as "ExitBtn" and "Tickets".
    if (!window) return;
    w.Widget = find<vt::UIPanel>(window, panelName);
    w.Score = find<vt::UILabel>(window, "Score");
    w.HighScore = find<vt::UILabel>(window, "HighScore");
    w.Tickets = find<vt::UILabel>(window, "Tickets");
    w.ToTalTickets = find<vt::UILabel>(window, "ToTalTickets");
    w.ExitBtn = find<vt::UIButton>(window, "ExitBtn");
    w.ShopBtn = find<vt::UIButton>(window, "ShopBtn");
    w.RemoveAdsBtn = find<vt::UIButton>(window, "RemoveAdsBtn");
    w.DoubleBtn = find<vt::UIButton>(window, "DoubleBtn");
    // The price label is searched below its button, so another "Price" elsewhere in the window
    // cannot be picked by mistake.
    if (w.RemoveAdsBtn) w.RemoveAdsPrice = find<vt::UILabel>(&w.RemoveAdsBtn->gameObject(), "Price");
    w.ExitBtnEffect = effectOf(w.ExitBtn);
    w.ShopBtnEffect = effectOf(w.ShopBtn);
    w.RemoveAdsBtnEffect = effectOf(w.RemoveAdsBtn);
    w.DoubleBtnEffect = effectOf(w.DoubleBtn);
    // objects and names are paired by index, and the loop runs over names. An entry added to one
    // array needs its partner at the same place in the other, or the handles after it receive the
    // wrong objects.
    Ref<GameObject>* objects[] = {&w.NewRecord_E, &w.NewRecord_C, &w.Title_C, &w.Title_E, &w.ScoreTitle_C, &w.ScoreTitle_E,
                                  &w.HighScoreTitle_C, &w.HighScoreTitle_E, &w.TicketsTitle_C, &w.TicketsTitle_E,
                                  &w.TotalTicketsTitle_C, &w.TotalTicketsTitle_E, &w.Effect};
    const char* names[] = {"NewRecord_E", "NewRecord_C", "Title_C", "Title_E", "ScoreTitle_C", "ScoreTitle_E",
                           "HighScoreTitle_C", "HighScoreTitle_E", "TicketsTitle_C", "TicketsTitle_E",
                           "TotalTicketsTitle_C", "TotalTicketsTitle_E", "Effect"};
    for (std::size_t i = 0; i < std::size(names); ++i) *objects[i] = findObject(window, names[i]);
}

// The two windows' widgets keep their own names; the code that fills either sees them through one
// record.
GameSceneUIController::RoundEndWindow GameSceneUIController::roundEndWindow(bool passLevel) const {
    // Returns a copy of the handles, so changing the record does not change the fields. Widgets
    // that one window lacks stay empty: RetryBtn and VazoreBall when passLevel is true,
    // NextLevelBtn when it is false. FillRoundEndWindow can therefore treat both kinds alike.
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
        // The next-level button belongs to this window alone and is not copied by
        // keepRoundEndWindow; bindWidgets stores it directly in the field.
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
        // The retry button and the mascot exist in this window alone, so bindWidgets fills their
        // fields directly as well.
        w.RetryBtn = GameOver_RetryBtn;
        w.RetryBtnEffect = GameOver_RetryBtnEffect;
        w.VazoreBall = GameOver_VazoreBall;
    }
    return w;
}

// The reverse of roundEndWindow for the widgets both windows share. A new shared widget has to be
// added to both branches here and to both branches there; if one is forgotten, the handle stays
// empty and the widget is silently skipped.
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
    }
}

void GameSceneUIController::bindWidgets() {
    const GameObject* root = &gameObject();
    Ref<GameObject>* windows[] = {&GameWindow_GameOver, &GameWindow_PassLevel, &GameWindow_Pause, &GameWindow_InGame,
                                  &GameWindow_Tutorial, &GameWindow_Black, &GameWindow_RateDialoge, &GameWindow_Mask,
                                  &GameWindow_Ad, &GameWindow_AdUnit, &GameWindow_Loading};
    const char* names[] = {"GameWindow_GameOver", "GameWindow_PassLevel", "GameWindow_Pause", "GameWindow_InGame",
                           "GameWindow_Tutorial", "GameWindow_Black", "GameWindow_RateDialoge", "GameWindow_Mask",
                           "GameWindow_Ad", "GameWindow_AdUnit", "GameWindow_Loading"};
    // The windows are found first because the searches further down start from them. The two
    // arrays are paired by index, as in bindRoundEndWindow.
    for (std::size_t i = 0; i < std::size(names); ++i) *windows[i] = findObject(root, names[i]);
    PauseBtn = find<vt::UIButton>(root, "PauseBtn");
    PauseBtnEffect = effectOf(PauseBtn);

    // Round-end windows.
    RoundEndWindow gameOver;
    bindRoundEndWindow(GameWindow_GameOver.get(), "GameOver", gameOver);
    keepRoundEndWindow(gameOver, false);
    if (GameWindow_GameOver) {
        // Stored after keepRoundEndWindow, which does not touch these fields, so the order of the
        // two does not matter for them.
        GameOver_RetryBtn = find<vt::UIButton>(GameWindow_GameOver.get(), "RetryBtn");
        GameOver_RetryBtnEffect = effectOf(GameOver_RetryBtn);
        GameOver_VazoreBall = find<vt::UISprite>(GameWindow_GameOver.get(), "VazoreBall");
    }
    RoundEndWindow passLevel;
    bindRoundEndWindow(GameWindow_PassLevel.get(), "PassLevel", passLevel);
    keepRoundEndWindow(passLevel, true);
    if (GameWindow_PassLevel) {
        PassLevel_NextLevelBtn = find<vt::UIButton>(GameWindow_PassLevel.get(), "NextLevelBtn");
        PassLevel_NextLevelBtnEffect = effectOf(PassLevel_NextLevelBtn);
    }

    // Pause window.
    if (const GameObject* p = GameWindow_Pause.get()) {
        // Searched from the pause window because "ExitBtn" and "ShopBtn" also exist in the
        // round-end windows; a search from the root could return one of those.
        Pause_ResumeBtn = find<vt::UIButton>(p, "ResumeBtn");
        Pause_ExitBtn = find<vt::UIButton>(p, "ExitBtn");
        Pause_ShopBtn = find<vt::UIButton>(p, "ShopBtn");
        Pause_SoundSlider = find<vt::UISlider>(p, "SoundScorllBar");
        Pause_MusicSlider = find<vt::UISlider>(p, "MusicScorllBar");
        Pause_Sensitivity = find<vt::UISlider>(p, "ForceScorllBar");
        Pause_GravityBtn = find<vt::UIButton>(p, "GravityBtn");
        Pause_VibrateBtn = find<vt::UIButton>(p, "VibrateBtn");
        if (Pause_GravityBtn) Pause_GravityBtnSprite = find<vt::UISprite>(&Pause_GravityBtn->gameObject(), "Sprite");
        if (Pause_VibrateBtn) Pause_VibrateBtnSprite = find<vt::UISprite>(&Pause_VibrateBtn->gameObject(), "Sprite");
        Pause_Vibrate = findObject(p, "vibrate");
        Pause_NoviceModeBtn = find<vt::UIButton>(p, "NoviceModeBtn");
        Pause_ExpertModeBtn = find<vt::UIButton>(p, "ExpertModeBtn");
        Pause_TrailBtn = find<vt::UIButton>(p, "TrailBtn");
        Pause_NoviceModeOn = findObject(p, "NoviceModeOn");
        Pause_ExpertModeOn = findObject(p, "ExpertModeOn");
        Pause_TrailOn = findObject(p, "TrailOn");
        // The captions come in pairs ending in _c and _e. JudgePauseWindow shows one of each pair
        // through ShowLanguage, so a new caption needs both objects and a call there.
        Ref<GameObject>* captions[] = {&Pause_PlayerMode_c, &Pause_PlayerMode_e, &Pause_Novice_c, &Pause_Novice_e,
                                       &Pause_Expert_c, &Pause_Expert_e, &Pause_Trail_c, &Pause_Trail_e,
                                       &Pause_Sensitivity_c, &Pause_Sensitivity_e};
        const char* captionNames[] = {"PlayerMode_c", "PlayerMode_e", "Novice_c", "Novice_e", "Expert_c",
                                      "Expert_e", "Trail_c", "Trail_e", "Sensitivity_c", "Sensitivity_e"};
        for (std::size_t i = 0; i < std::size(captionNames); ++i) *captions[i] = findObject(p, captionNames[i]);
        Pause_ResumeBtnEffect = effectOf(Pause_ResumeBtn);
        Pause_ExitBtnEffect = effectOf(Pause_ExitBtn);
        Pause_ShopBtnEffect = effectOf(Pause_ShopBtn);
        Pause_GravityBtnEffect = effectOf(Pause_GravityBtn);
        Pause_VibrateBtnEffect = effectOf(Pause_VibrateBtn);
        Pause_NoviceModeBtnEffect = effectOf(Pause_NoviceModeBtn);
        Pause_ExpertModeBtnEffect = effectOf(Pause_ExpertModeBtn);
        Pause_TrailBtnEffect = effectOf(Pause_TrailBtn);
    }

    // In-game bar and task panel.
    if (const GameObject* g = GameWindow_InGame.get()) {
        InGame_GiftBtn = find<vt::UIButton>(g, "GiftBtn");
        InGame_GiftBtnEffect = effectOf(InGame_GiftBtn);
        // Fetched with getComponent instead of find, so a gift button without an animation is not
        // logged as an error.
        if (InGame_GiftBtn) InGame_GiftBtnAnimation = Ref<vt::Animation>(InGame_GiftBtn->gameObject().getComponent<vt::Animation>());
        InGame_PlayCount = find<vt::UILabel>(g, "PlayCount");
        InGame_BarFore = find<vt::UISprite>(g, "BarFore");
        InGame_HelpBtn = find<vt::UIButton>(g, "HelpBtn");
        InGame_HelpBtnEffect = effectOf(InGame_HelpBtn);
        InGame_Effect = findObject(g, "Effect");
        crazyModeContainer = findObject(g, "CrazyModeContainer");
        if (const GameObject* c = crazyModeContainer.get()) {
            crazyMode_E = find<vt::UILabel>(c, "E");
            crazyMode_C = find<vt::UILabel>(c, "C");
            for (std::size_t i = 0; i < taskRows.size(); ++i) {
                // Row 0 gives "Task01Part", "Task01_info_E", "Task01_info_C" and "Task01_num". The
                // names are searched below the crazy mode container, so the rows stay unbound when
                // that is missing.
                const std::string row = kRowNames[i];
                TaskRow& r = taskRows[i];
                r.part = findObject(c, (row + "Part").c_str());
                r.info_E = find<vt::UILabel>(c, (row + "_info_E").c_str());
                r.info_C = find<vt::UILabel>(c, (row + "_info_C").c_str());
                r.num = find<vt::UILabel>(c, (row + "_num").c_str());
                if (r.part) r.animation = Ref<vt::Animation>(r.part->getComponent<vt::Animation>());
            }
        }
    }

    // Rate dialog.
    if (const GameObject* r = GameWindow_RateDialoge.get()) {
        RateDialoge_ConfirmBtn = find<vt::UIButton>(r, "ConfirmBtn");
        RateDialoge_CancelBtn = find<vt::UIButton>(r, "CancelBtn");
        RateDialoge_ConfirmBtnEffect = effectOf(RateDialoge_ConfirmBtn);
        RateDialoge_CancelBtnEffect = effectOf(RateDialoge_CancelBtn);
        RateDialoge_E = findObject(r, "E");
        RateDialoge_C = findObject(r, "C");
    }
}

void GameSceneUIController::bindButtons() {
    // Turns a member function into a click callback and skips buttons that were not found. The
    // callback keeps a raw pointer to this screen, so the screen has to stay alive for as long as
    // its buttons can be pressed.
    auto onClick = [this](const Ref<vt::UIButton>& b, void (GameSceneUIController::*handler)()) {
        if (vt::UIButton* button = b.get()) button->addOnClick([this, handler] { (this->*handler)(); });
    };
    onClick(PauseBtn, &GameSceneUIController::PauseBtnClick);
    onClick(GameOver_ExitBtn, &GameSceneUIController::GameOver_ExitBtnClick);
    onClick(GameOver_ShopBtn, &GameSceneUIController::GameOver_ShopBtnClick);
    onClick(GameOver_RetryBtn, &GameSceneUIController::GameOver_RetryBtnClick);
    // Both round-end windows use this one handler, and the same goes for DoubleBtnClick. The call
    // carries no argument, so the window it came from cannot be told from the call itself.
    onClick(GameOver_RemoveAdsBtn, &GameSceneUIController::RemoveAdsBtnClick);
    onClick(GameOver_DoubleBtn, &GameSceneUIController::DoubleBtnClick);
    onClick(PassLevel_ExitBtn, &GameSceneUIController::PassLevel_ExitBtnClick);
    onClick(PassLevel_ShopBtn, &GameSceneUIController::PassLevel_ShopBtnClick);
    onClick(PassLevel_NextLevelBtn, &GameSceneUIController::PassLevel_NextLevelBtnClick);
    onClick(PassLevel_RemoveAdsBtn, &GameSceneUIController::RemoveAdsBtnClick);
    onClick(PassLevel_DoubleBtn, &GameSceneUIController::DoubleBtnClick);
    onClick(Pause_ResumeBtn, &GameSceneUIController::Pause_ResumeBtnClick);
    onClick(Pause_ExitBtn, &GameSceneUIController::Pause_ExitBtnClick);
    onClick(Pause_ShopBtn, &GameSceneUIController::Pause_ShopBtnClick);
    onClick(Pause_GravityBtn, &GameSceneUIController::Pause_GravityBtnClick);
    onClick(Pause_VibrateBtn, &GameSceneUIController::Pause_VibrateBtnClick);
    onClick(Pause_NoviceModeBtn, &GameSceneUIController::Pause_NoviceModeBtnClick);
    onClick(Pause_ExpertModeBtn, &GameSceneUIController::Pause_ExpertModeBtnClick);
    onClick(Pause_TrailBtn, &GameSceneUIController::Pause_TrailBtnClick);
    onClick(InGame_GiftBtn, &GameSceneUIController::GiftBtnClick);
    onClick(InGame_HelpBtn, &GameSceneUIController::HelpBtnClick);
    onClick(RateDialoge_ConfirmBtn, &GameSceneUIController::RateDialoge_ConfirmBtnClick);
    onClick(RateDialoge_CancelBtn, &GameSceneUIController::RateDialoge_CancelBtnClick);
    if (vt::UISlider* s = Pause_SoundSlider.get()) s->addOnChange([this](float v) { Pause_SoundChange(v); });
    if (vt::UISlider* s = Pause_MusicSlider.get()) s->addOnChange([this](float v) { Pause_MusicChange(v); });
    if (vt::UISlider* s = Pause_Sensitivity.get()) s->addOnChange([this](float v) { Pause_SensitivityChange(v); });
}

// ---------------------------------------------------------------- reset

void GameSceneUIController::Reset() {
    // 1. Banner slot.
    ShowBannerSlot();
    // 2.-4.
    GameDate::internalCheckWhetherAdsCacheReady();
    RefreshGift();
    // Clearing both flags opens the way for the next round end: while one of them is set,
    // ShowGameOver, ShowPassLevel and ShowGameOverCrazyMode return at once.
    flag_ShowPassLevel = false;
    flag_ShowGameOver = false;
    _whetherBuyRemoveAds = false;
    // 5.-6.
    show(GameWindow_GameOver, false);
    show(GameWindow_Pause, false);
    show(GameWindow_PassLevel, false);
    show(GameWindow_Tutorial, false);
    show(GameWindow_RateDialoge, false);
    show(GameWindow_Black, false);
    // Cleared before the tutorial test on purpose. With showTutorial set the state then becomes
    // Tutorial although the window was hidden just above; ShowTutorial is what opens it.
    inGameWindowState = State::Null;
    preInGameWindowState = State::Null;
    if (GameDate::showTutorial) inGameWindowState = State::Tutorial;
    // 7. A retry during the last ball's slow motion must not leave the lane slowed.
    vt::Time::setTimeScale(1.0f);
    // 8. This round end's counts and guards start over.
    if (showAds_) StopCoroutine(showAds_);
    // A count delay left from the old round would otherwise wake up in the new one, show the
    // effect and set beginNumChangeHandle with no round-end window open.
    if (countDelay_) StopCoroutine(countDelay_);
    showAds_ = {};
    // An empty handle means that no delay is pending; DoubleBtnClickCallBack relies on this to
    // decide whether there is something to stop.
    countDelay_ = {};
    beginNumChangeHandle = false;
    beginNumChangeHandleDouble = false;
    flagCalculateStepOnce = false;
    // Three separate once-only guards: this one for storing the results, windowFilled_ for filling
    // the window and doubled_ for the doubled reward. If one stayed set, the next round would skip
    // that step.
    roundEndRecorded_ = false;
    windowFilled_ = false;
    doubled_ = false;
    whetherComboIsAchieve = false;
    // These must be cleared before SetUpCrazyLevel, whose first drawing of the rows reads them. A
    // flag still set would keep a finished row from getting its colour and clip in the new round.
    whetherTask1Finished = whetherTask2Finished = whetherTask3Finished = false;
    // 9.
    if (GameController::CrazyMode) {
        SetUpCrazyLevel();
    } else {
        taskLevel = 0;
        show(crazyModeContainer, false);
    }
    // 10.
    GameState::state = GameState::State::Reset;
}

// Exactly one of the two objects is switched on, so calling it again after a language change also
// hides the other one. Either pointer may be null.
void GameSceneUIController::ShowLanguage(GameObject* english, GameObject* chinese) const {
    show(english, GameDate::showEnglishVersion);
    show(chinese, !GameDate::showEnglishVersion);
}

// ---------------------------------------------------------------- each frame

void GameSceneUIController::Update() {
    // Both the ticket counts and the loading bar move forward from here, so neither advances while
    // this component is not being updated.
    RunTicketCounts();
    windows_.UpdateLoadingBar();
    flushReports(false);
}

// ---------------------------------------------------------------- pause window

void GameSceneUIController::PauseBtnClick() {
    // The press is refused while the game is already paused, so a second tap cannot start another
    // PauseCor. The coroutine is passed as a function and is created when the routine asks for it,
    // not at the moment of the click.
    const InGameWindowPattern::Press press{.accept = [] { return GameState::state != GameState::State::Pause; }};
    windows_.ClickRoutine(PauseBtnEffect.get(), [this] { return PauseCor(); }, press);
}

Coroutine GameSceneUIController::PauseCor() {
    // Players who removed adverts skip this branch; for the others chance decides whether the
    // warning comes before the pause window.
    if (!GameDate::whetherRemoveAds && MyMathTools::isProbalilityTrue(kPauseAdvertChance)) {
        reportWindow("GameWindow_Ad");
        co_await windows_.ShowAdWarning(0);
        co_await vt::WaitForSeconds{InGameWindowPattern::kAfterAdWarningSeconds - InGameWindowPattern::kAdWarningSeconds};
    }
    // The state is tested again because the waits above can last several frames, in which the
    // round may have ended or been reset. The pause window must not open over a round-end window.
    if (GameState::state == GameState::State::InGame) ShowPause();
}

void GameSceneUIController::JudgePauseWindow() {
    // The sliders are filled silently: only the player's own change is written back.
    if (vt::UISlider* s = Pause_SoundSlider.get()) s->setValueWithoutNotify(GameDate::soundValue);
    if (vt::UISlider* s = Pause_MusicSlider.get()) s->setValueWithoutNotify(GameDate::musicValue);
    if (vt::UISlider* s = Pause_Sensitivity.get()) {
        // The inverse of Pause_SensitivityChange: the stored value is mapped onto a slider
        // position from 0 to 1. A stored value halfway through the range puts the slider at 0.5.
        // Both formulas must change together, or the slider would jump when the window is
        // reopened.
        s->setValueWithoutNotify((GameDate::sensitivity - kSensitivityMin) / kSensitivityRange);
    }
    if (vt::UISprite* s = Pause_GravityBtnSprite.get()) s->setSpriteName(GameDate::isGravityOn ? "Pause_OnBtn" : "Pause_OffBtn");
    if (vt::UISprite* s = Pause_VibrateBtnSprite.get()) s->setSpriteName(GameDate::isVibrationOn ? "Pause_OnBtn" : "Pause_OffBtn");
    // On iOS both the caption and the button are hidden, after the sprite was set above; that
    // sprite is then simply not seen.
    if (GameDate::iosPlatform) {
        show(Pause_Vibrate, false);
        if (Pause_VibrateBtn) Pause_VibrateBtn->gameObject().setActive(false);
    }
    // The mark shows the mode in use and the button offers the other one. With isWakeOn set,
    // ExpertModeOn and NoviceModeBtn are visible, while NoviceModeOn and ExpertModeBtn are hidden.
    const bool expert = GameDate::isWakeOn;
    show(Pause_ExpertModeOn, expert);
    if (Pause_NoviceModeBtn) Pause_NoviceModeBtn->gameObject().setActive(expert);
    if (Pause_ExpertModeBtn) Pause_ExpertModeBtn->gameObject().setActive(!expert);
    show(Pause_NoviceModeOn, !expert);
    show(Pause_TrailOn, GameDate::isTrailOn);
    ShowLanguage(Pause_PlayerMode_e.get(), Pause_PlayerMode_c.get());
    ShowLanguage(Pause_Novice_e.get(), Pause_Novice_c.get());
    ShowLanguage(Pause_Expert_e.get(), Pause_Expert_c.get());
    ShowLanguage(Pause_Trail_e.get(), Pause_Trail_c.get());
    ShowLanguage(Pause_Sensitivity_e.get(), Pause_Sensitivity_c.get());
}

// The toggles act at once: the window is open at time scale 0, where a delayed action would wait.
void GameSceneUIController::Pause_GravityBtnClick() {
    // The setting is saved first and the whole window is then redrawn from the saved values, so
    // the picture on the button cannot drift from what is stored. The other toggles follow the
    // same pattern.
    windows_.Click(Pause_GravityBtnEffect.get(), [this] {
        GameDate::saveGravity(!GameDate::isGravityOn);
        JudgePauseWindow();
    }, {.when = InGameWindowPattern::When::Now});
}

void GameSceneUIController::Pause_VibrateBtnClick() {
    windows_.Click(Pause_VibrateBtnEffect.get(), [this] {
        GameDate::saveVibration(!GameDate::isVibrationOn);
        JudgePauseWindow();
    }, {.when = InGameWindowPattern::When::Now});
}

void GameSceneUIController::Pause_NoviceModeBtnClick() {
    // The two mode buttons store a fixed value instead of flipping the current one, so a repeated
    // press leaves the mode as it is.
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

void GameSceneUIController::Pause_TrailBtnClick() {
    windows_.Click(Pause_TrailBtnEffect.get(), [this] {
        GameDate::saveTrail(!GameDate::isTrailOn);
        JudgePauseWindow();
    }, {.when = InGameWindowPattern::When::Now});
}

void GameSceneUIController::Pause_SoundChange(float value) { GameDate::saveSoundValue(value); }

void GameSceneUIController::Pause_MusicChange(float value) {
    // Saved first because UpdateMusicVolume takes no value and has to find the new one already
    // stored.
    GameDate::saveMusicValue(value);
    if (AudioController::instance) AudioController::instance->UpdateMusicVolume();
}

void GameSceneUIController::Pause_SensitivityChange(float value) {
    // Slider position 0 stores kSensitivityMin and position 1 stores kSensitivityMin plus
    // kSensitivityRange. JudgePauseWindow does the reverse.
    GameDate::saveSensitivity(value * kSensitivityRange + kSensitivityMin);
}

// ---------------------------------------------------------------- tutorial

void GameSceneUIController::HelpBtnClick() {
    // One condition serves twice: as the test when the button is pressed and again when the
    // delayed action runs. Help opens during play, and not over a window other than the tutorial.
    auto allowed = [this] {
        return GameState::state == GameState::State::InGame &&
               (inGameWindowState == State::Null || inGameWindowState == State::Tutorial);
    };
    // allowed is captured by copy because the action runs after this method has returned, when the
    // local variable is gone.
    windows_.Click(InGame_HelpBtnEffect.get(), [this, allowed] {
        // The round may have ended during the delay.
        if (!allowed()) return;
        show(GameWindow_Tutorial, true);
        if (GameController::instance) GameController::instance->EnableTutorialPlane();
        // The old state has to be kept before the next line overwrites it. When help is opened
        // during the first-play tutorial both fields end up as Tutorial, which is why
        // HideRoundEndTutorial tests them one by one.
        preInGameWindowState = inGameWindowState;
        inGameWindowState = State::Tutorial;
        reportWindow("GameWindow_Tutorial");
    }, {.accept = allowed});
}

// Leaves inGameWindowState alone. Reset has already set it to Tutorial when showTutorial is on,
// and HideTutorial needs that state to close the window.
void GameSceneUIController::ShowTutorial() {
    show(GameWindow_Tutorial, true);
    reportWindow("GameWindow_Tutorial");
}

void GameSceneUIController::HideTutorial() {
    if (inGameWindowState == State::Tutorial) {
        show(GameWindow_Tutorial, false);
        if (GameController::instance) GameController::instance->DisableTutorialPlane();
        inGameWindowState = State::Null;
        preInGameWindowState = State::Null;
    }
    // Stands outside the block above, so the first-play flag is cleared even when the overlay is
    // not the current state. Testing it first avoids saving again each time help is closed later.
    if (GameDate::showTutorial) GameDate::saveTutorial(false);
}

void GameSceneUIController::HideRoundEndTutorial() {
    // The round is over: the help overlay goes, but the first-play flag stays as it is.
    show(GameWindow_Tutorial, false);
    if (GameController::instance) GameController::instance->DisableTutorialPlane();
    // Only a Tutorial state is cleared; a different window recorded in either field stays as it
    // is.
    if (inGameWindowState == State::Tutorial) inGameWindowState = State::Null;
    if (preInGameWindowState == State::Tutorial) preInGameWindowState = State::Null;
}

// ---------------------------------------------------------------- leaving

// The crazy level played becomes the current one; a classic round stores level 0. The hall's Crazy
// button opens the level chooser, so no player's place is lost by it.
void GameSceneUIController::KeepPlaceOnLeaving() { GameDate::saveCrazyModeLevel(GameController::CrazyMode ? taskLevel : 0); }

// ---------------------------------------------------------------- task panel

void GameSceneUIController::SetUpCrazyLevel() {
    // 1.-2.
    show(crazyModeContainer, true);
    // A stored level outside the table is pulled to the nearest end: with 10 levels, 12 becomes 9
    // and -3 becomes 0. The level count must be at least 1 for the clamp to have a valid range.
    taskLevel = std::clamp(GameDate::crazyModeLevel, 0, GameDate::crazyModeLevelCount - 1);
    // A target of -1 means that the level does not set it. If the tables or the row are missing,
    // all five stay -1, the task list is empty, the rows are hidden, and ShowGameOverCrazyMode
    // treats the round as not passed.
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
    // Both labels are written, one with its caption and the other with empty text, so the unused
    // language leaves nothing on screen.
    setText(crazyMode_E, english ? kCaptionE[0] : "");
    setText(crazyMode_C, english ? "" : kCaptionC[0]);
    // 5. before 4: a row whose target is met already (a target of 0) is drawn done, with its clip.
    RefreshTaskInfo();
    InitTask(currentTaskData);
}

void GameSceneUIController::InitTask(const Task& task) {
    currentTask.clear();
    // The order fixes the kind numbers: entry 0 is kind 1, the score, and entry 4 is kind 5, the
    // extra balls. CurrentTaskNum, GameControllerData and the caption tables use the same numbers.
    const int targets[5] = {task.TargetScore, task.TargetBonus, task.TargetCombo, task.TargetTickets, task.TargetExtraBall};
    for (int kind = 1; kind <= 5; ++kind) {
        // Targets of 500, -1, 3, -1, -1 give the list 1, 3, so the first row shows the score and
        // the second the combo. A target of 0 counts as set, because -1 alone means none.
        if (targets[kind - 1] != -1) currentTask.push_back(kind);
    }
    TaskChange();
}

void GameSceneUIController::RefreshTaskInfo() {
    for (TaskRow& r : taskRows) {
        rowColour(r.info_E, kRowInProgress);
        rowColour(r.info_C, kRowInProgress);
        rowColour(r.num, kRowInProgress);
        // The clip is stopped before the scale is put back; while it was still playing it could
        // write its own scale over the reset one.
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
    // Lets the loop reach the three separate flags by row index. The array has three entries, so
    // taskRows must not grow beyond three without extending it.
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
        // A combo row is left untouched once its target was reached. With a target of 5 the row
        // reads "5 / 5" and stays so when the running combo later drops to 0, because
        // whetherComboIsAchieve makes the loop skip it.
        const int kind = currentTask[i];
        // 1.
        if (kind == 3 && whetherComboIsAchieve) continue;
        // 2.-4.
        const int c = GameControllerData(kind);
        // For a combo this call also sets whetherComboIsAchieve when the target is met. The
        // current pass still goes on and draws the row as done; the skip above takes effect from
        // the next change.
        const int t = CurrentTaskNum(kind);
        setText(english ? r.info_E : r.info_C, CurrentTaskInfo(kind));
        // The label of the other language is emptied, so both texts cannot lie on top of each
        // other.
        setText(english ? r.info_C : r.info_E, "");
        // The shown count stops at the target: a score of 620 against a target of 500 reads "500 /
        // 500".
        const int shown = c < t ? c : t;
        setText(r.num, std::to_string(shown) + " / " + std::to_string(t));
        // 5.
        if (c >= t && !*finished[i]) {
            // Reached once for each row in a round, since the flag set at the end of this block
            // bars later passes. Further points after the target is met update the text without
            // repeating the sound, the colours or the clip.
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
            // Asking for the combo target has a side effect: it records that the running combo has
            // reached it. The record lasts until Reset, even if the combo breaks afterwards.
            if (GameController::instance && GameController::instance->comboCount >= currentTaskData.TargetCombo) {
                whetherComboIsAchieve = true;
            }
            return currentTaskData.TargetCombo;
        case 4: return currentTaskData.TargetTickets;
        case 5: return currentTaskData.TargetExtraBall;
        default: return 0;
    }
}

int GameSceneUIController::GameControllerData(int kind) const {
    const GameController* round = GameController::instance;
    // Without a running round the counts read as 0, so a target above 0 is not met.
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
    // Guards the table index. Index 0 is refused as well, because it holds the panel title and not
    // a task caption.
    if (kind < 1 || kind > 5) return {};
    return GameDate::showEnglishVersion ? kCaptionE[kind] : kCaptionC[kind];
}

// ---------------------------------------------------------------- round end

void GameSceneUIController::ShowGameOver() {
    if (flag_ShowGameOver || flag_ShowPassLevel) return;  // this round end is already under way
    HideRoundEndTutorial();
    flag_ShowGameOver = true;
    RecordRoundEnd();
    JudgeWhetherShowRate();
}

void GameSceneUIController::ShowPassLevel() {
    if (flag_ShowGameOver || flag_ShowPassLevel) return;
    HideRoundEndTutorial();
    // Set before RecordRoundEnd, which reads this flag to decide whether to mark the level
    // finished, unlock the next one and name the reward as a passed level.
    flag_ShowPassLevel = true;
    RecordRoundEnd();
    JudgeWhetherShowRate();
}

void GameSceneUIController::ShowGameOverCrazyMode() {
    if (flag_ShowGameOver || flag_ShowPassLevel) return;
    // Every target the level sets (never more entries than the list holds) must be met.
    bool passed = !currentTask.empty();
    for (std::size_t i = 0; i < currentTask.size() && i < taskRows.size(); ++i) {
        const int kind = currentTask[i];
        // Reaching a target exactly is enough, and the first one missed decides the result without
        // looking at the others.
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
    // Rounds down after adding the buff: 5 tickets with a buff of 0.5 make 7.5 and pay 7. The
    // small addition makes up for inexact floats: 0.7 as a float is slightly below 0.7, so 10
    // tickets would come to 16.9999999 and pay 16 instead of 17.
    const double win = std::floor(static_cast<double>(raw) * (1.0 + static_cast<double>(ballBuff)) + 1e-4);
    return static_cast<int>(win);
}

void GameSceneUIController::RecordRoundEnd() {
    // Keeps a second call from counting the round again and paying its tickets twice.
    if (roundEndRecorded_) return;
    roundEndRecorded_ = true;
    // What the window will show, captured before anything is written.
    const bool crazy = GameController::CrazyMode;
    const GameController* round = GameController::instance;
    const int score = round ? round->Score_Current : 0;
    const int raw = round ? round->currentRoundWinTickets : 0;
    // Stays 0 when the table or the row for the current ball is missing, in which case the raw
    // ticket count is paid unchanged.
    float buff = 0.0f;
    if (PrototypeManagerCenter::instance && PrototypeManagerCenter::instance->_pLanguageInfoManager) {
        if (const auto* row = PrototypeManagerCenter::instance->_pLanguageInfoManager->GetItemByKey(GameDate::ballTexture)) {
            buff = row->GetBallBuff();
        }
    }
    // The old total and the old best score are copied before the saves below replace them. The
    // window later shows the total as it was and lets it count up.
    totalBefore_ = GameDate::totalTickets;
    bestBefore_ = crazy ? GameDate::bestScoreChallenge : GameDate::bestScore;
    // Equalling the old best is not a record: with a best of 900, a score of 900 is not saved
    // again and shows no mark.
    isRecord_ = score > bestBefore_;
    winThisRound_ = RewardWithBuff(raw, buff);
    // Everything the round earned is kept now, before any dialog or advert could be left unanswered.
    if (isRecord_) {
        if (crazy) {
            GameDate::saveBestScoreChallenge(score);
        } else {
            GameDate::saveBestScore(score);
        }
    }
    GameDate::savePlayCount(GameDate::PlayCount + 1);
    // taskLevel is still the level just played, since NextLevel changes it later. A lost or
    // classic round that ends through ShowGameOver unlocks nothing.
    if (flag_ShowPassLevel) {
        GameDate::saveCrazyModeLevelFinishLock(taskLevel);
        GameDate::unLockCrazyModeLevel(taskLevel + 1);
    }
    // The stored total rises here, before a window is shown; the count on screen merely catches up
    // with it.
    payTickets(winThisRound_, flag_ShowPassLevel ? "crazy level passed" : "round reward");
}

// Works from the values RecordRoundEnd captured, so that must have run first. The window itself is
// not activated here; the caller does so once its contents are set, so old texts from an earlier
// round do not flash up.
void GameSceneUIController::FillRoundEndWindow(const RoundEndWindow& w, bool passLevel) {
    // 1. Adverts.
    if (GameDate::whetherRemoveAds) {
        show(w.RemoveAdsBtn, false);
    } else {
        // On a small phone neither advert call is made and whatever was showing stays as it is.
        // The ad-removal button appears in both cases.
        if (!GameDate::smallPhone) {
            GameDate::internalHideAdmob();
            GameDate::internalShowAdmobNative();
        }
        show(w.RemoveAdsBtn, true);
        // The price may not have arrived yet, so an empty text is replaced with a placeholder.
        setText(w.RemoveAdsPrice, GameDate::removeAdsPrice.empty() ? "Loading" : GameDate::removeAdsPrice);
    }
    // 2.-4.
    play(passLevel ? AudioName::win : AudioName::gameover);
    if (vt::UIPanel* p = w.Widget.get()) p->setAlpha(0.01f);
    inGameWindowState = passLevel ? State::PassLevel : State::GameOver;
    // 5. (PlayCount, like the rest of the round's results, was stored when the round ended.)
    // 6.-7.
    ShowLanguage(w.Title_E.get(), w.Title_C.get());
    ShowLanguage(w.ScoreTitle_E.get(), w.ScoreTitle_C.get());
    ShowLanguage(w.HighScoreTitle_E.get(), w.HighScoreTitle_C.get());
    ShowLanguage(w.TicketsTitle_E.get(), w.TicketsTitle_C.get());
    ShowLanguage(w.TotalTicketsTitle_E.get(), w.TotalTicketsTitle_C.get());
    // Both marks are hidden first because the window is reused: a record from an earlier round
    // would otherwise still be marked when this round sets none.
    show(w.NewRecord_E, false);
    show(w.NewRecord_C, false);
    // 8.
    const bool crazy = GameController::CrazyMode;
    // The pass window has no mascot handle, so this takes effect in the game over window alone.
    if (vt::UISprite* mascot = w.VazoreBall.get()) mascot->setSpriteName(crazy ? "VazoreBall_Lose" : "VazoreBall");
    if (isRecord_) {
        ShowLanguage(w.NewRecord_E.get(), w.NewRecord_C.get());
        play(AudioName::newhighscore);
    }
    // 9.
    const int score = GameController::instance ? GameController::instance->Score_Current : 0;
    setText(w.Score, std::to_string(score));
    // Uses the captured best because the stored one may already be overwritten. With a best of
    // 900, a score of 1200 shows 1200 and a score of 700 shows 900.
    setText(w.HighScore, std::to_string(isRecord_ ? score : bestBefore_));
    // 10.
    currentRoundWinTickets = winThisRound_;
    // The two start equal but serve different purposes: currentRoundWinTickets is set to 0 when
    // the count is cut short, while the cache keeps the full amount so that it can be paid a
    // second time.
    currentRoundWinTicketsCache = winThisRound_;
    setText(w.Tickets, std::to_string(winThisRound_));
    // Starts at the total from before the reward. If 100 tickets were held and 20 won, the label
    // reads 100 although 120 are already stored.
    setText(w.ToTalTickets, std::to_string(totalBefore_));
    // 11.-12.
    show(w.DoubleBtn, GameDate::whetherAdsCacheReady);
    // The effect waits for CountDelayCor and the buttons below for RevealButtons, so the player
    // cannot leave before they are brought back. The window is reused, so they may still be on
    // from the last time.
    show(w.Effect, false);
    show(w.ExitBtn, false);
    show(w.ShopBtn, false);
    show(w.RetryBtn, false);
    show(w.NextLevelBtn, false);
}

void GameSceneUIController::ShowGameOverAfterJudge() {
    // A second call would reset the shown counts and start another delay while the first is still
    // running.
    if (windowFilled_) return;
    windowFilled_ = true;
    FillRoundEndWindow(roundEndWindow(false), false);
    // 13.-16.
    show(GameWindow_GameOver, true);
    reportWindow("GameWindow_GameOver");
    currentRoundShowTicketsInfo = totalBefore_;
    // The handle is kept so that Reset or a doubling can stop the delay. The argument leaves out
    // the effect for a lost crazy round, while a classic round ending in the same window does get
    // it.
    countDelay_ = StartCoroutine(CountDelayCor(!GameController::CrazyMode));
    fade();
}

void GameSceneUIController::ShowPassLevelAfterJudge() {
    if (windowFilled_) return;
    windowFilled_ = true;
    FillRoundEndWindow(roundEndWindow(true), true);
    show(GameWindow_PassLevel, true);
    reportWindow("GameWindow_PassLevel");
    currentRoundShowTicketsInfo = totalBefore_;
    // A passed level gets the effect in either mode, hence the fixed true.
    countDelay_ = StartCoroutine(CountDelayCor(true));
    fade();
}

Coroutine GameSceneUIController::CountDelayCor(bool celebrate) {
    co_await vt::WaitForSeconds{kCountDelay};
    // Cleared once the wait is over, so DoubleBtnClickCallBack does not take a finished delay for
    // a pending one.
    countDelay_ = {};
    if (celebrate) show(flag_ShowPassLevel ? PassLevel_Effect : GameOver_Effect, true);
    beginNumChangeHandle = true;
}

void GameSceneUIController::ShowRoundEndTotal(const std::string& text) {
    // The text goes to the labels of both windows, which saves finding out which one is open; the
    // other is hidden.
    setText(GameOver_ToTalTickets, text);
    setText(PassLevel_ToTalTickets, text);
}

bool GameSceneUIController::showingRoundEnd() const {
    return inGameWindowState == State::GameOver || inGameWindowState == State::PassLevel;
}

void GameSceneUIController::RevealButtons() {
    // With neither flag set nothing is shown, so a call outside a round end has no effect.
    if (flag_ShowGameOver) {
        show(GameOver_ExitBtn, true);
        show(GameOver_ShopBtn, true);
        show(GameOver_RetryBtn, true);
    } else if (flag_ShowPassLevel) {
        show(PassLevel_ExitBtn, true);
        show(PassLevel_ShopBtn, true);
        // The last level has no successor: with 10 levels the button stays hidden on level 9, the
        // highest index.
        show(PassLevel_NextLevelBtn, taskLevel != GameDate::crazyModeLevelCount - 1);
    }
}

// ---------------------------------------------------------------- doubling and ad removal

void GameSceneUIController::DoubleBtnClickCallBack() {
    if (doubled_ || currentRoundWinTicketsCache <= 0) return;  // one doubling per round end
    doubled_ = true;
    // The reward count ends at once, so the shown total never runs ahead of the stored one.
    if (beginNumChangeHandle || currentRoundWinTickets > 0) {
        // Ends the first count where it stands. The tickets it had yet to show are not lost,
        // because they were paid in RecordRoundEnd and the shown total is set from the stored one
        // below.
        currentRoundWinTickets = 0;
        beginNumChangeHandle = false;
    }
    if (countDelay_) {
        // If the delay ran on, it would set beginNumChangeHandle after the doubling had already
        // taken over. Stopping it also drops the effect it was going to show, so the next lines
        // show it instead.
        StopCoroutine(countDelay_);
        countDelay_ = {};
        // Repeats the choice made when the delay was started: a passed level or a classic round
        // gets the effect, a lost crazy round does not.
        if (showingRoundEnd() && (flag_ShowPassLevel || !GameController::CrazyMode)) {
            show(flag_ShowPassLevel ? PassLevel_Effect : GameOver_Effect, true);
        }
    }
    // Read before the second payment. With 100 tickets held and 20 won, 120 are stored; the label
    // continues from 120, the next line stores 140, and the second count covers the 20 in between.
    currentRoundShowTicketsInfo = GameDate::totalTickets;
    payTickets(currentRoundWinTicketsCache, "reward doubled");
    if (!flagCalculateStepOnce) {
        // Calculated only if this round end has no step yet. A step worked out earlier can be
        // kept, because the doubled amount equals the first reward.
        ticketCountChangeStep = CountStep(currentRoundWinTicketsCache);
        flagCalculateStepOnce = true;
    }
    beginNumChangeHandleDouble = true;
}

void GameSceneUIController::RemoveAdsBtnClickCallBack() {
    // Both windows are handled without asking which one is open; an unbound button is skipped.
    show(GameOver_RemoveAdsBtn, false);
    show(PassLevel_RemoveAdsBtn, false);
}

// ---------------------------------------------------------------- window buttons

GameObject* GameSceneUIController::roundEndPart(bool passLevel, RoundEndPart part) const {
    switch (part) {
    case RoundEndPart::DoubleBtn: {
        // This handle is to a button, so its owning object has to be fetched, with null for an
        // unbound one. The other parts are stored as objects and can be returned directly.
        const vt::UIButton* b = (passLevel ? PassLevel_DoubleBtn : GameOver_DoubleBtn).get();
        return b ? &b->gameObject() : nullptr;
    }
    case RoundEndPart::DoubleBtnEffect: return (passLevel ? PassLevel_DoubleBtnEffect : GameOver_DoubleBtnEffect).get();
    case RoundEndPart::RemoveAdsBtnEffect: return (passLevel ? PassLevel_RemoveAdsBtnEffect : GameOver_RemoveAdsBtnEffect).get();
    case RoundEndPart::Effect: return (passLevel ? PassLevel_Effect : GameOver_Effect).get();
    }
    // Reached when part matches none of the cases; callers therefore have to expect null here as
    // well as for widgets that were not found.
    return nullptr;
}

void GameSceneUIController::GameOver_RetryBtnClick() {
    // The second argument names the window the button belongs to: false for game over, true for a
    // passed level. It must match the effect handle in front of it; the handlers below follow the
    // same rule.
    WindowButton(GameOver_RetryBtnEffect.get(), false, [this] { RetryRound(); });
}

void GameSceneUIController::GameOver_ExitBtnClick() {
    WindowButton(GameOver_ExitBtnEffect.get(), false, [this] { ExitBtnClick(); });
}

void GameSceneUIController::GameOver_ShopBtnClick() {
    WindowButton(GameOver_ShopBtnEffect.get(), false, [this] { ShopBtnClick(); });
}

void GameSceneUIController::PassLevel_ExitBtnClick() {
    WindowButton(PassLevel_ExitBtnEffect.get(), true, [this] { ExitBtnClick(); });
}

void GameSceneUIController::PassLevel_ShopBtnClick() {
    WindowButton(PassLevel_ShopBtnEffect.get(), true, [this] { ShopBtnClick(); });
}

void GameSceneUIController::PassLevel_NextLevelBtnClick() {
    WindowButton(PassLevel_NextLevelBtnEffect.get(), true, [this] { NextLevel(); });
}

void GameSceneUIController::RetryRound() {
    // The round is reset before the screen, because the screen's Reset redraws the task rows from
    // the round's counts. In the other order a row could be drawn as finished from the old round's
    // score.
    if (GameController::instance) GameController::instance->Reset();
    Reset();
    fade();
}

void GameSceneUIController::NextLevel() {
    // The new level is saved before Reset, which reads the level back from GameDate in
    // SetUpCrazyLevel. Without the save the same level would start again.
    taskLevel = GameDate::saveCrazyModeLevel(taskLevel + 1);
    if (GameController::instance) GameController::instance->Reset();
    Reset();
    fade();
}

// ---------------------------------------------------------------- gift

// A gift still to earn is drawn dimmed, so the player sees it cannot be opened yet.
void GameSceneUIController::DrawGift(vt::UIButton& gift, bool ready) {
    // Searched without the logging helper, so a gift button that has no "Box" is passed over
    // quietly and keeps its look.
    if (vt::UISprite* box = GameUtility::FindDeepChild<vt::UISprite>(&gift.gameObject(), "Box")) {
        box->setColor(ready ? vt::Color::white() : vt::Color::rgba(0.55f, 0.5f, 0.6f, 0.75f));
    }
}

// Pays a fixed amount under its own reason, which keeps gifts apart from round rewards in the
// ledger. It does not check whether the gift is ready, so the caller must have done so.
void GameSceneUIController::PayGift() { payTickets(kGiftTickets, "in-game gift"); }

