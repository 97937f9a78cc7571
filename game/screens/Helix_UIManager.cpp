/*
 * Runs the 2D screen of the helix mode: it finds its widgets by name, wires their buttons and
 * sliders, and drives the pause window and the two round-end windows. Awake must bind the widgets
 * before the buttons, because the wiring reads the references just found. A round end goes through
 * two steps: ShowGameOver or ShowPassLevel stores the results at once, and the matching AfterJudge
 * method later fills the window and starts the delayed ticket count. Flags such as
 * roundEndRecorded_, windowFilled_ and doubled_ let each step happen once, until Reset clears them
 * for the next round. Settings and totals live in GameDate, and the widgets are redrawn from
 * there.
 */
#include "game/screens/Helix_UIManager.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameState.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/MyMathTools.h"
#include "game/foundation/SceneFadeIn.h"
#include "game/foundation/SceneNames.h"
#include "game/hall/MainSceneUIController.h"
#include "game/helix/Helix_GameController.h"
#include "game/helix/Helix_RootManager.h"
#include "game/lane/AllSpawnPoolRoot.h"
#include "game/native/NativeCallbackTargets.h"

using vt::Coroutine;
using vt::GameObject;
using vt::Ref;

namespace {

using State = InGameWindowState;

// Lets one call switch either an object or a component: a component has no active state of its own
// here, so its owning object is switched. An empty reference is skipped, which is why callers pass
// widgets that may not have been found.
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
void fade() {
    if (SceneFadeIn::instance) SceneFadeIn::instance->reset(SceneFadeIn::kNormalStep);
}

// A failed lookup is logged and gives an empty reference instead of stopping the screen, so every
// later use has to test the reference or go through show and setText, which do.
template <class T>
Ref<T> find(const GameObject* parent, const char* name) {
    T* found = GameUtility::FindDeepChild<T>(parent, name);
    if (!found) vt::Log::errorf("Helix_UIManager: no %s below %s", name, parent ? parent->name().c_str() : "(none)");
    return Ref<T>(found);
}
Ref<GameObject> findObject(const GameObject* parent, const char* name) {
    GameObject* found = GameUtility::FindDeepChild(parent, name);
    if (!found) vt::Log::errorf("Helix_UIManager: no %s below %s", name, parent ? parent->name().c_str() : "(none)");
    return Ref<GameObject>(found);
}
// A name with "/" is a path below a found object.
template <class T>
Ref<T> findPath(const GameObject* parent, const char* first, const char* rest) {
    // Only the first name is searched for at any depth; the rest is followed from that object. A
    // missing top object, a missing child and a missing component all end in the same log line.
    const GameObject* top = GameUtility::FindDeepChild(parent, first);
    GameObject* found = top ? top->findChild(rest) : nullptr;
    T* component = found ? found->getComponent<T>() : nullptr;
    if (!component) vt::Log::errorf("Helix_UIManager: no %s/%s below %s", first, rest, parent ? parent->name().c_str() : "(none)");
    return Ref<T>(component);
}
// A missing button returns empty without a second log entry, since its own lookup has already
// reported it.
Ref<GameObject> effectOf(const Ref<vt::UIButton>& button) {
    if (!button) return {};
    return findObject(&button->gameObject(), "effect");
}

}  // namespace

// ---------------------------------------------------------------- creation

void Helix_UIManager::Awake() {
    // The screen makes itself reachable in three places: the static instance, the HelixScreen
    // registration and the native callback targets. OnDestroy has to undo all three, so a new
    // registration here needs its counterpart there.
    instance = this;
    HelixScreen::Register(this);
    NativeCallbackTargets::registerModeScreen(this);
    GameDate::internalEscapseCanWork(false);
    bindWidgets();
    bindButtons();
    // These hand over objects that bindWidgets has just found, so they cannot move above it.
    windows_.setMask(GameWindow_Mask.get());
    windows_.setAdNotice(GameWindow_Ad.get());
    jindu = GameWindow_Loading ? find<vt::UISprite>(GameWindow_Loading.get(), "jindu") : Ref<vt::UISprite>();
    windows_.setLoadingWindow(GameWindow_Loading.get(), jindu.get());
    windows_.progress.reset();
    windows_.sceneToload = false;
    windows_.sceneLoadOnce = true;
    fogStartUVValue = 0.0f;
    // The camera comes from the UIRoot above this object. Without such a root _uiCam stays empty
    // and GetUICam returns null, so its callers must allow for that.
    if (auto* root = gameObject().getComponentInParent<vt::UIRoot>()) _uiCam = Ref<vt::Camera>(root->camera());
    passLevelEffect = findObject(&gameObject(), "PassLevelEffect");
}

vt::Camera* Helix_UIManager::GetUICam() { return _uiCam.get(); }

void Helix_UIManager::OnDestroy() {
    // Reports go out first, while the screen is still registered; the argument is true here and
    // false in the per-frame call from Update.
    flushReports(true);
    NativeCallbackTargets::unregisterModeScreen(this);
    HelixScreen::Unregister(this);
    // Cleared only when it still points here: if another screen's Awake has already taken the
    // pointer over, that screen keeps it.
    if (instance == this) instance = nullptr;
}

// Binds what both round-end windows have in common; RetryBtn and NextLevelBtn are left to
// bindWidgets because each belongs to one window only. With no window, every reference in w stays
// empty.
void Helix_UIManager::bindRoundEndWindow(GameObject* window, const char* panelName, RoundEndWindow& w) {
    if (!window) return;
    w.Widget = find<vt::UIPanel>(window, panelName);
    w.Score = find<vt::UILabel>(window, "Score");
    w.Tickets = find<vt::UILabel>(window, "Tickets");
    w.ToTalTickets = find<vt::UILabel>(window, "ToTalTickets");
    w.ExitBtn = find<vt::UIButton>(window, "ExitBtn");
    w.ShopBtn = find<vt::UIButton>(window, "ShopBtn");
    w.RemoveAdsBtn = find<vt::UIButton>(window, "RemoveAdsBtn");
    w.DoubleBtn = find<vt::UIButton>(window, "DoubleBtn");
    // The price label is searched for below its button rather than below the window, so it is
    // looked up only once the button is known to exist.
    if (w.RemoveAdsBtn) w.RemoveAdsPrice = find<vt::UILabel>(&w.RemoveAdsBtn->gameObject(), "Price");
    // The effect lookups start from the button references, so they have to follow the button
    // lookups above.
    w.ExitBtnEffect = effectOf(w.ExitBtn);
    w.ShopBtnEffect = effectOf(w.ShopBtn);
    w.RemoveAdsBtnEffect = effectOf(w.RemoveAdsBtn);
    w.DoubleBtnEffect = effectOf(w.DoubleBtn);
    // The capital letter matters to the reader: this is the window's own celebration object,
    // whereas the buttons' children are named "effect".
    w.Effect = findObject(window, "Effect");
}

void Helix_UIManager::bindWidgets() {
    const GameObject* root = &gameObject();
    // This array and names are read in step by index, so a window added to one must be added at
    // the same position in the other. Index 4, for example, is GameWindow_Black in both.
    Ref<GameObject>* windows[] = {&GameWindow_GameOver, &GameWindow_PassLevel, &GameWindow_Pause,  &GameWindow_InGame,
                                  &GameWindow_Black,    &GameWindow_RateDialoge, &GameWindow_Mask, &GameWindow_Loading,
                                  &GameWindow_Ad,       &GameWindow_AdUnit};
    const char* names[] = {"GameWindow_GameOver", "GameWindow_PassLevel", "GameWindow_Pause", "GameWindow_InGame",
                           "GameWindow_Black",    "GameWindow_RateDialoge", "GameWindow_Mask", "GameWindow_Loading",
                           "GameWindow_Ad",       "GameWindow_AdUnit"};
    for (std::size_t i = 0; i < std::size(names); ++i) *windows[i] = findObject(root, names[i]);

    // After this, GameOver_.NextLevelBtn and PassLevel_.RetryBtn remain empty for good. The shared
    // code that touches them relies on show ignoring empty references.
    bindRoundEndWindow(GameWindow_GameOver.get(), "GameOver", GameOver_);
    if (GameWindow_GameOver) {
        GameOver_.RetryBtn = find<vt::UIButton>(GameWindow_GameOver.get(), "RetryBtn");
        GameOver_.RetryBtnEffect = effectOf(GameOver_.RetryBtn);
    }
    bindRoundEndWindow(GameWindow_PassLevel.get(), "PassLevel", PassLevel_);
    if (GameWindow_PassLevel) {
        PassLevel_.NextLevelBtn = find<vt::UIButton>(GameWindow_PassLevel.get(), "NextLevelBtn");
        PassLevel_.NextLevelBtnEffect = effectOf(PassLevel_.NextLevelBtn);
    }

    if (const GameObject* g = GameWindow_InGame.get()) {
        InGame_GiftBtn = find<vt::UIButton>(g, "GiftBtn");
        InGame_GiftBtnEffect = effectOf(InGame_GiftBtn);
        // The animation is fetched directly instead of through find, so a gift button without one
        // is not reported.
        if (InGame_GiftBtn) InGame_GiftBtnAnimation = Ref<vt::Animation>(InGame_GiftBtn->gameObject().getComponent<vt::Animation>());
        InGame_PlayCount = find<vt::UILabel>(g, "PlayCount");
        InGame_BarFore = find<vt::UISprite>(g, "BarFore");
        InGame_Effect = findObject(g, "Effect");
        InGame_PauseBtn = find<vt::UIButton>(g, "PauseBtn");
        InGame_PauseBtnEffect = effectOf(InGame_PauseBtn);
        InGame_SaveDataBtn = find<vt::UIButton>(g, "SaveDataBtn");
        InGame_SaveDataBtnEffect = effectOf(InGame_SaveDataBtn);
        InGame_PassLevelBtn = find<vt::UIButton>(g, "PassLevelBtn");
        InGame_PassLevelBtnEffect = effectOf(InGame_PassLevelBtn);
        // Both level displays have a child called "level", so the path through the parent is what
        // tells the two labels apart.
        InGame_CurrentLevel = findPath<vt::UILabel>(g, "CurrentLevel", "level");
        InGame_NextLevel = findPath<vt::UILabel>(g, "NextLevel", "level");
        InGame_Progress = findPath<vt::UISprite>(g, "TopPart", "Progress");
        InGame_TotalScore = findPath<vt::UILabel>(g, "TopPart", "Score");
        // This and the next lookup reach the same object, once for its label and once for its
        // animation: the text that pops is a separate copy of the score, so both labels must be
        // written when the score changes.
        InGame_TotaoScoreEffectInfo = findPath<vt::UILabel>(g, "TopPart", "Score/Effect");
        InGame_TotalScoreEffect = findPath<vt::Animation>(g, "TopPart", "Score/Effect");
        InGame_FogMove = find<vt::UITexture>(g, "FogMove");
    }

    if (const GameObject* p = GameWindow_Pause.get()) {
        Pause_ResumeBtn = find<vt::UIButton>(p, "ResumeBtn");
        Pause_ExitBtn = find<vt::UIButton>(p, "ExitBtn");
        Pause_ShopBtn = find<vt::UIButton>(p, "ShopBtn");
        // The spelling of these slider names is the key used for the lookup. Changing it here
        // without renaming the objects would leave the sliders unbound.
        Pause_SoundSlider = find<vt::UISlider>(p, "SoundScorllBar");
        Pause_MusicSlider = find<vt::UISlider>(p, "MusicScorllBar");
        // The sensitivity slider is the object named "ForceScorllBar"; the field and object names
        // do not match.
        Pause_Sensitivity = find<vt::UISlider>(p, "ForceScorllBar");
        Pause_Vibrate = findObject(p, "vibrate");
        Pause_VibrateBtn = find<vt::UIButton>(p, "VibrateBtn");
        if (Pause_VibrateBtn) Pause_VibrateBtnSprite = find<vt::UISprite>(&Pause_VibrateBtn->gameObject(), "Sprite");
        Pause_TrailBtn = find<vt::UIButton>(p, "TrailBtn");
        Pause_TrailOn = findObject(p, "TrailOn");
        Pause_ResumeBtnEffect = effectOf(Pause_ResumeBtn);
        Pause_ExitBtnEffect = effectOf(Pause_ExitBtn);
        Pause_ShopBtnEffect = effectOf(Pause_ShopBtn);
        Pause_VibrateBtnEffect = effectOf(Pause_VibrateBtn);
        Pause_TrailBtnEffect = effectOf(Pause_TrailBtn);
    }

    if (const GameObject* r = GameWindow_RateDialoge.get()) {
        RateDialoge_ConfirmBtn = find<vt::UIButton>(r, "ConfirmBtn");
        RateDialoge_CancelBtn = find<vt::UIButton>(r, "CancelBtn");
        RateDialoge_ConfirmBtnEffect = effectOf(RateDialoge_ConfirmBtn);
        RateDialoge_CancelBtnEffect = effectOf(RateDialoge_CancelBtn);
        RateDialoge_E = findObject(r, "E");
        RateDialoge_C = findObject(r, "C");
    }
}

void Helix_UIManager::bindButtons() {
    // Takes a member function pointer so the list below reads as a table. The stored callback
    // holds a plain this pointer, and a button that was not found is passed over.
    auto onClick = [this](const Ref<vt::UIButton>& b, void (Helix_UIManager::*handler)()) {
        if (vt::UIButton* button = b.get()) button->addOnClick([this, handler] { (this->*handler)(); });
    };
    onClick(InGame_PauseBtn, &Helix_UIManager::PauseBtnClick);
    onClick(InGame_GiftBtn, &Helix_UIManager::GiftBtnClick);
    onClick(InGame_SaveDataBtn, &Helix_UIManager::SaveData);
    onClick(InGame_PassLevelBtn, &Helix_UIManager::PassLevelTest);
    onClick(GameOver_.ExitBtn, &Helix_UIManager::GameOver_ExitBtnClick);
    onClick(GameOver_.ShopBtn, &Helix_UIManager::GameOver_ShopBtnClick);
    onClick(GameOver_.RetryBtn, &Helix_UIManager::GameOver_RetryBtnClick);
    // The ad-removal and doubling buttons of both windows share one handler each, so those
    // handlers get no hint from the call as to which window was used.
    onClick(GameOver_.RemoveAdsBtn, &Helix_UIManager::RemoveAdsBtnClick);
    onClick(GameOver_.DoubleBtn, &Helix_UIManager::DoubleBtnClick);
    onClick(PassLevel_.ExitBtn, &Helix_UIManager::PassLevel_ExitBtnClick);
    onClick(PassLevel_.ShopBtn, &Helix_UIManager::PassLevel_ShopBtnClick);
    onClick(PassLevel_.NextLevelBtn, &Helix_UIManager::PassLevel_NextLevelBtnClick);
    onClick(PassLevel_.RemoveAdsBtn, &Helix_UIManager::RemoveAdsBtnClick);
    onClick(PassLevel_.DoubleBtn, &Helix_UIManager::DoubleBtnClick);
    onClick(Pause_ResumeBtn, &Helix_UIManager::Pause_ResumeBtnClick);
    onClick(Pause_ExitBtn, &Helix_UIManager::Pause_ExitBtnClick);
    onClick(Pause_ShopBtn, &Helix_UIManager::Pause_ShopBtnClick);
    onClick(Pause_VibrateBtn, &Helix_UIManager::Pause_VibrateBtnClick);
    onClick(Pause_TrailBtn, &Helix_UIManager::Pause_TrailBtnClick);
    onClick(RateDialoge_ConfirmBtn, &Helix_UIManager::RateDialoge_ConfirmBtnClick);
    onClick(RateDialoge_CancelBtn, &Helix_UIManager::RateDialoge_CancelBtnClick);
    auto onChange = [this](const Ref<vt::UISlider>& s, void (Helix_UIManager::*handler)(float)) {
        if (vt::UISlider* slider = s.get()) slider->addOnChange([this, handler](float v) { (this->*handler)(v); });
    };
    onChange(Pause_SoundSlider, &Helix_UIManager::Pause_SoundChange);
    onChange(Pause_MusicSlider, &Helix_UIManager::Pause_MusicChange);
    onChange(Pause_Sensitivity, &Helix_UIManager::Pause_SensitivityChange);
}

// ---------------------------------------------------------------- a new round

void Helix_UIManager::Reset() {
    ShowBannerSlot();
    GameDate::internalCheckWhetherAdsCacheReady();
    RefreshLevelInfo();
    RefreshGift();
    show(passLevelEffect, false);
    // While either of these flags is set, ShowGameOver and ShowPassLevel return at once, so a
    // round that started without clearing them could never show its end.
    flag_ShowPassLevel = false;
    flag_ShowGameOver = false;
    _whetherBuyRemoveAds = false;
    show(GameWindow_GameOver, false);
    show(GameWindow_Pause, false);
    show(GameWindow_PassLevel, false);
    show(GameWindow_RateDialoge, false);
    show(GameWindow_Black, false);
    inGameWindowState = State::Null;
    preInGameWindowState = State::Null;
    vt::Time::setTimeScale(1.0f);
    // This round end's counts and guards start over.
    if (showAds_) StopCoroutine(showAds_);
    // A delay left running from the last round would raise beginNumChangeHandle in the middle of
    // the new one. The handle is emptied as well, because DoubleBtnClickCallBack takes a non-empty
    // one to mean the delay is still pending.
    if (countDelay_) StopCoroutine(countDelay_);
    showAds_ = {};
    countDelay_ = {};
    beginNumChangeHandle = false;
    beginNumChangeHandleDouble = false;
    flagCalculateStepOnce = false;
    // These three guards cover storing, filling and doubling. They are cleared together, since
    // leaving one set would make the next round end skip that step.
    roundEndRecorded_ = false;
    windowFilled_ = false;
    doubled_ = false;
    GameState::state = GameState::State::InGame;
}

void Helix_UIManager::RefreshLevelInfo() {
    const int level = GameDate::helixModeCurrentLevel;
    setText(InGame_CurrentLevel, std::to_string(level));
    // On the last level, or beyond it, there is no following number to show: with a count of 50,
    // level 49 shows "50" and level 50 shows "End".
    setText(InGame_NextLevel, level < GameDate::helixModeLevelCount ? std::to_string(level + 1) : "End");
    // Taking the controller's score into the cache here keeps Update from seeing a change and
    // playing the pop at the start of a round. If the controller's score changes afterwards, the
    // next Update picks it up.
    _cacheCurrentTotalScore = Helix_GameController::instance ? Helix_GameController::instance->_totalScore : 0;
    setText(InGame_TotalScore, std::to_string(_cacheCurrentTotalScore));
    setText(InGame_TotaoScoreEffectInfo, std::to_string(_cacheCurrentTotalScore));
}

// ---------------------------------------------------------------- each frame

float Helix_UIManager::ProgressFill(int loft, int count) {
    // Floors count from 1, so the fill is the floors passed over the floors there are to pass.
    // Floor 1 gives 0, and floor 11 of 21 gives 10 / 20, about 0.5. A count of 1 would divide by
    // zero, hence the early return.
    if (count < 2) return 0.0f;
    // Written as the game has always computed it, in single precision.
    return static_cast<float>(loft - 1) * 0.1f * 10.0f / static_cast<float>(count - 1);
}

void Helix_UIManager::Update() {
    // 1. The fog drifts.
    fogStartUVValue += vt::Time::deltaTime();
    if (vt::UITexture* fog = InGame_FogMove.get()) fog->setUVRect(vt::Rect{fogStartUVValue, 0.0f, 1.0f, 1.0f});
    // Without a round controller the bar and the score keep their last look, while the ticket
    // counts, the loading bar and the reports below still run.
    const Helix_GameController* round = Helix_GameController::instance;
    if (round) {
        // 2. How far down the tower the ball is.
        if (vt::UISprite* bar = InGame_Progress.get()) {
            // When there is no root manager to ask, the default floor count is used instead.
            const int floors = Helix_RootManager::instance ? Helix_RootManager::instance->LoftCount() : Helix_RootManager::kLoftCount;
            bar->setFillAmount(ProgressFill(round->_currentLoftIndex, floors));
        }
        // 3. The score, with its pop when it changes.
        if (round->_totalScore != _cacheCurrentTotalScore) {
            // The cache is updated before anything is drawn, so one change is handled in one
            // frame. A second change during the pop still rewrites both labels but does not
            // restart the clip.
            _cacheCurrentTotalScore = round->_totalScore;
            setText(InGame_TotalScore, std::to_string(_cacheCurrentTotalScore));
            setText(InGame_TotaoScoreEffectInfo, std::to_string(_cacheCurrentTotalScore));
            if (vt::Animation* pop = InGame_TotalScoreEffect.get(); pop && !pop->isPlaying()) pop->play("ScorePop");
        }
    }
    // 4.-5.
    RunTicketCounts();
    windows_.UpdateLoadingBar();
    flushReports(false);
}

// ---------------------------------------------------------------- pause window

void Helix_UIManager::PauseBtnClick() {
    // The press is accepted only while the game is not already paused.
    const InGameWindowPattern::Press press{.accept = [] { return GameState::state != GameState::State::Pause; }};
    windows_.ClickRoutine(InGame_PauseBtnEffect.get(), [this] { return PauseCor(); }, press);
}

Coroutine Helix_UIManager::PauseCor() {
    // The advert warning comes up by chance, and not at all once ads have been removed.
    if (!GameDate::whetherRemoveAds && MyMathTools::isProbalilityTrue(kPauseAdvertChance)) {
        reportWindow("GameWindow_Ad");
        co_await windows_.ShowAdWarning(0);
        co_await vt::WaitForSeconds{InGameWindowPattern::kAfterAdWarningSeconds - InGameWindowPattern::kAdWarningSeconds};
    }
    // The round may have ended during the waits above, so the state is tested again here and the
    // pause is dropped unless the game is still in play. Without this the pause window could open
    // over a round end.
    if (GameState::state != GameState::State::InGame) co_return;
    if (Helix_GameController::instance) Helix_GameController::instance->PauseGame();
    ShowPause();
}

void Helix_UIManager::JudgePauseWindow() {
    // The sliders are filled silently: only the player's own change is written back.
    if (vt::UISlider* s = Pause_SoundSlider.get()) s->setValueWithoutNotify(GameDate::soundValue);
    if (vt::UISlider* s = Pause_MusicSlider.get()) s->setValueWithoutNotify(GameDate::musicValue);
    if (vt::UISlider* s = Pause_Sensitivity.get()) s->setValueWithoutNotify(GameDate::rotateSensitivity);
    // Everything in this method is read back from GameDate, so it can be called again at any time;
    // the toggle handlers do so after saving.
    if (vt::UISprite* s = Pause_VibrateBtnSprite.get()) s->setSpriteName(GameDate::isVibrationOn ? "Pause_OnBtn" : "Pause_OffBtn");
    const bool ios = GameDate::iosPlatform;
    // The vibration row is hidden as a whole on iOS, the caption object together with its button.
    show(Pause_Vibrate, !ios);
    show(Pause_VibrateBtn, !ios);
    show(Pause_TrailOn, GameDate::isTrailOn);
}

void Helix_UIManager::Pause_VibrateBtnClick() {
    windows_.Click(Pause_VibrateBtnEffect.get(), [this] {
        // Saved before the redraw, because JudgePauseWindow picks the sprite from the stored value
        // and would otherwise draw the old state.
        GameDate::saveVibration(!GameDate::isVibrationOn);
        JudgePauseWindow();
    }, {.when = InGameWindowPattern::When::Now});
}

void Helix_UIManager::Pause_TrailBtnClick() {
    windows_.Click(Pause_TrailBtnEffect.get(), [this] {
        GameDate::saveTrail(!GameDate::isTrailOn);
        JudgePauseWindow();
    }, {.when = InGameWindowPattern::When::Now});
}

void Helix_UIManager::Pause_SoundChange(float value) { GameDate::saveSoundValue(value); }

void Helix_UIManager::Pause_MusicChange(float value) {
    // UpdateMusicVolume is given no value, so the new volume has to be stored before it is called.
    GameDate::saveMusicValue(value);
    if (AudioController::instance) AudioController::instance->UpdateMusicVolume();
}

// The helix turn rate is stored as the slider shows it, 0 to 1.
void Helix_UIManager::Pause_SensitivityChange(float value) { GameDate::saveRotateSensitivity(value); }

// ---------------------------------------------------------------- round end

void Helix_UIManager::ShowPassLevelEffect() { show(passLevelEffect, true); }

void Helix_UIManager::ShowGameOver() {
    // Whichever end is reported first wins: a game over after a pass, or the reverse, is ignored
    // until Reset.
    if (flag_ShowGameOver || flag_ShowPassLevel) return;  // this round end is already under way
    flag_ShowGameOver = true;
    RecordRoundEnd();
    JudgeWhetherShowRate();
}

void Helix_UIManager::ShowPassLevel() {
    if (flag_ShowGameOver || flag_ShowPassLevel) return;
    // The flag must be set before RecordRoundEnd, which reads it to decide whether the level
    // advances.
    flag_ShowPassLevel = true;
    RecordRoundEnd();
    JudgeWhetherShowRate();
}

void Helix_UIManager::RecordRoundEnd() {
    if (roundEndRecorded_) return;
    roundEndRecorded_ = true;
    const Helix_GameController* round = Helix_GameController::instance;
    // Kept before the stored level moves on, since RevealButtons needs the level that was played,
    // not the one that comes next.
    levelPlayed_ = round ? round->_currentLevelIndex : GameDate::helixModeCurrentLevel;
    endFloor_ = round ? round->_currentLoftIndex : 1;
    winThisRound_ = round ? round->RewardTickets() : 0;
    // The old total is kept because the window starts from it. With 200 tickets and 30 won, 230 is
    // stored below while totalBefore_ stays 200, and the window opens showing 200.
    totalBefore_ = GameDate::totalTickets;
    // Everything the round earned is kept now, before any dialog or advert could be left unanswered.
    GameDate::savePlayCount(GameDate::PlayCount + 1);
    if (flag_ShowPassLevel) {
        // The finish lock takes the current level before the next line raises it; passing level 7
        // locks 7 and then stores 8. Swapping the two would lock the wrong level.
        GameDate::saveHelixModeLevelFinishLock(GameDate::helixModeCurrentLevel);
        GameDate::saveHelixModeCurrentLevel(GameDate::helixModeCurrentLevel + 1);
    }
    GameDate::saveToTalTickets(totalBefore_ + winThisRound_);
}

void Helix_UIManager::FillRoundEndWindow(RoundEndWindow& w, bool passLevel) {
    if (GameDate::whetherRemoveAds) {
        show(w.RemoveAdsBtn, false);
    } else {
        // On a small phone neither call is made, so the banner is not exchanged for the native
        // advert.
        if (!GameDate::smallPhone) {
            GameDate::internalHideAdmob();
            GameDate::internalShowAdmobNative();
        }
        show(w.RemoveAdsBtn, true);
        setText(w.RemoveAdsPrice, GameDate::removeAdsPrice.empty() ? "Loading" : GameDate::removeAdsPrice);
    }
    // The round controller has played the round's clip already.
    if (vt::UIPanel* p = w.Widget.get()) p->setAlpha(0.01f);
    inGameWindowState = passLevel ? State::PassLevel : State::GameOver;
    const int score = Helix_GameController::instance ? Helix_GameController::instance->_totalScore : 0;
    setText(w.Score, std::to_string(score));
    // Two copies of the win are needed: DoubleBtnClickCallBack zeroes the first to end the count,
    // and then pays the second, which must still hold the full amount.
    currentRoundWinTickets = winThisRound_;
    currentRoundWinTicketsCache = winThisRound_;
    setText(w.Tickets, std::to_string(winThisRound_));
    setText(w.ToTalTickets, std::to_string(totalBefore_));
    // Decided once, when the window is filled; adverts that become ready later do not bring the
    // button up through this code.
    show(w.DoubleBtn, GameDate::whetherAdsCacheReady);
    show(w.Effect, false);
    // The buttons start hidden and come back in RevealButtons. One of the last two is always an
    // empty reference, because each window has either a retry or a next-level button.
    show(w.ExitBtn, false);
    show(w.ShopBtn, false);
    show(w.RetryBtn, false);
    show(w.NextLevelBtn, false);
}

void Helix_UIManager::ShowGameOverAfterJudge() {
    // A repeated call would reset the shown numbers and start a second delay, so only the first
    // one in a round gets through.
    if (windowFilled_) return;
    windowFilled_ = true;
    FillRoundEndWindow(GameOver_, false);
    show(GameWindow_GameOver, true);
    reportWindow("GameWindow_GameOver");
    // The displayed total starts from the old value even though the store already includes the
    // win, which leaves the count something to climb through.
    currentRoundShowTicketsInfo = totalBefore_;
    countDelay_ = StartCoroutine(CountDelayCor(false));
    fade();
}

void Helix_UIManager::ShowPassLevelAfterJudge() {
    if (windowFilled_) return;
    windowFilled_ = true;
    FillRoundEndWindow(PassLevel_, true);
    show(GameWindow_PassLevel, true);
    reportWindow("GameWindow_PassLevel");
    currentRoundShowTicketsInfo = totalBefore_;
    countDelay_ = StartCoroutine(CountDelayCor(true));
    fade();
}

Coroutine Helix_UIManager::CountDelayCor(bool celebrate) {
    co_await vt::WaitForSeconds{kCountDelay};
    // Emptied as soon as the wait is over, so that Reset and DoubleBtnClickCallBack do not try to
    // stop a delay that has finished.
    countDelay_ = {};
    if (celebrate) show(PassLevel_.Effect, true);
    beginNumChangeHandle = true;
}

// A game over high up the tower shows an advert only by chance; further down every third one.
bool Helix_UIManager::interstitialDue() const { return flag_ShowGameOver && endFloor_ >= kEarlyFloor; }

void Helix_UIManager::ShowRoundEndTotal(const std::string& text) {
    // Both windows are written, so the caller need not know which one is open.
    setText(GameOver_.ToTalTickets, text);
    setText(PassLevel_.ToTalTickets, text);
}

void Helix_UIManager::RevealButtons() {
    // The round's flags choose the window, and after Reset, with neither set, nothing is shown.
    // The next-level button compares levelPlayed_ with the level count because the stored level
    // has already been raised: after passing level 50 of 50 it stays hidden.
    if (flag_ShowGameOver) {
        show(GameOver_.ExitBtn, true);
        show(GameOver_.ShopBtn, true);
        show(GameOver_.RetryBtn, true);
    } else if (flag_ShowPassLevel) {
        show(PassLevel_.ExitBtn, true);
        show(PassLevel_.ShopBtn, true);
        // The last level has no next one.
        show(PassLevel_.NextLevelBtn, levelPlayed_ != GameDate::helixModeLevelCount);
    }
}

// ---------------------------------------------------------------- doubling and ad removal

void Helix_UIManager::DoubleBtnClickCallBack() {
    if (doubled_ || !windowFilled_ || currentRoundWinTicketsCache <= 0) return;  // one doubling per round end
    doubled_ = true;
    // The reward count ends at once, so the shown total never runs ahead of the stored one.
    if (beginNumChangeHandle || currentRoundWinTickets > 0) {
        // Ends the first count wherever it stands; the display jumps to the stored total below.
        currentRoundWinTickets = 0;
        beginNumChangeHandle = false;
    }
    if (countDelay_) {
        // The doubling arrived before the count began. The delay is stopped so that it cannot
        // raise beginNumChangeHandle later, and the celebration it would have shown is shown here
        // instead.
        StopCoroutine(countDelay_);
        countDelay_ = {};
        if (flag_ShowPassLevel) show(PassLevel_.Effect, true);
    }
    // Read before the save, so the second count starts from the total without the doubling. With
    // 200 tickets and 30 won, the store holds 230: the display starts at 230 and 260 is stored.
    currentRoundShowTicketsInfo = GameDate::totalTickets;
    GameDate::saveToTalTickets(GameDate::totalTickets + currentRoundWinTicketsCache);
    beginNumChangeHandleDouble = true;
}

void Helix_UIManager::RemoveAdsBtnClickCallBack() {
    // The button is hidden in both windows, whichever is open. FillRoundEndWindow decides afresh
    // for the next round end.
    show(GameOver_.RemoveAdsBtn, false);
    show(PassLevel_.RemoveAdsBtn, false);
}

// ---------------------------------------------------------------- window buttons

GameObject* Helix_UIManager::roundEndPart(bool passLevel, RoundEndPart part) const {
    // Gives shared round-end code access to this screen's widgets by role. The result is null for
    // a part that was not found, so callers must test it.
    const RoundEndWindow& w = passLevel ? PassLevel_ : GameOver_;
    switch (part) {
    case RoundEndPart::DoubleBtn: return w.DoubleBtn ? &w.DoubleBtn->gameObject() : nullptr;
    case RoundEndPart::DoubleBtnEffect: return w.DoubleBtnEffect.get();
    case RoundEndPart::RemoveAdsBtnEffect: return w.RemoveAdsBtnEffect.get();
    case RoundEndPart::Effect: return w.Effect.get();
    }
    return nullptr;
}

// In this group false stands for the game-over window and true for the pass-level window; the flag
// has to match the window whose effect is passed.
void Helix_UIManager::GameOver_RetryBtnClick() { WindowButton(GameOver_.RetryBtnEffect.get(), false, [this] { RetryRound(); }); }
void Helix_UIManager::GameOver_ExitBtnClick() { WindowButton(GameOver_.ExitBtnEffect.get(), false, [this] { ExitBtnClick(); }); }
void Helix_UIManager::GameOver_ShopBtnClick() { WindowButton(GameOver_.ShopBtnEffect.get(), false, [this] { ShopBtnClick(); }); }
void Helix_UIManager::PassLevel_ExitBtnClick() { WindowButton(PassLevel_.ExitBtnEffect.get(), true, [this] { ExitBtnClick(); }); }
void Helix_UIManager::PassLevel_ShopBtnClick() { WindowButton(PassLevel_.ShopBtnEffect.get(), true, [this] { ShopBtnClick(); }); }
void Helix_UIManager::PassLevel_NextLevelBtnClick() {
    WindowButton(PassLevel_.NextLevelBtnEffect.get(), true, [this] { NextLevel(); });
}

void Helix_UIManager::RetryRound() {
    show(GameOver_.Effect, false);
    if (Helix_GameController::instance) Helix_GameController::instance->Reset();  // resets this screen too
    fade();
}

void Helix_UIManager::NextLevel() {
    // The level was advanced when the round ended.
    show(PassLevel_.Effect, false);
    // Raising the level here as well would skip one.
    if (Helix_GameController::instance) Helix_GameController::instance->Reset();
    fade();
}

// ---------------------------------------------------------------- development buttons

void Helix_UIManager::SaveData() {
    if (Helix_RootManager::instance) Helix_RootManager::instance->SaveData();
}

void Helix_UIManager::PassLevelTest() {
    // Makes the same two level saves as RecordRoundEnd, in the same order, but pays no tickets,
    // leaves the play count alone and opens no window.
    GameDate::saveHelixModeLevelFinishLock(GameDate::helixModeCurrentLevel);
    GameDate::saveHelixModeCurrentLevel(GameDate::helixModeCurrentLevel + 1);
    if (Helix_GameController::instance) Helix_GameController::instance->Reset();
}

// ---------------------------------------------------------------- gift

void Helix_UIManager::PayGift() { GameDate::saveToTalTickets(GameDate::totalTickets + kGiftTickets); }

