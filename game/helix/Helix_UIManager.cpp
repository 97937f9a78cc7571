/*
 * Shows the round's state over the tower and stores its outcome when it ends. Awake finds the
 * widgets, then wires the buttons; Reset prepares the screen for a round and sets the game state
 * to InGame. Update polls Helix_GameController for floor and score, so the controller does not
 * push these values. At a round's end RecordRoundEnd copies the figures and saves them, and the
 * end window and the retry and next-level steps work from what was recorded. Window handling
 * shared with other modes comes from InGameScreen.
 */
#include "game/helix/Helix_UIManager.h"

#include <algorithm>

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
#include "game/foundation/SceneNames.h"
#include "game/helix/Helix_GameController.h"
#include "game/helix/Helix_RootManager.h"
#include "game/lane/AllSpawnPoolRoot.h"
#include "game/native/NativeCallbackTargets.h"

using vt::Coroutine;
using vt::GameObject;
using vt::Ref;

namespace {

// A name with "/" is a path below a found object.
template <class T>
Ref<T> findPath(const GameObject* parent, const char* first, const char* rest) {
    // The first name is searched for at depth, while the rest is a path from the object found, as
    // in "TopPart" and then "Score/Effect". A miss is logged and gives an empty Ref, so users of
    // these widgets must allow for null.
    const GameObject* top = GameUtility::FindDeepChild(parent, first);
    GameObject* found = top ? top->findChild(rest) : nullptr;
    T* component = found ? found->getComponent<T>() : nullptr;
    if (!component) vt::Log::errorf("Helix_UIManager: no %s/%s below %s", first, rest, parent ? parent->name().c_str() : "(none)");
    return Ref<T>(component);
}

}  // namespace

// ---------------------------------------------------------------- creation

void Helix_UIManager::Awake() {
    instance = this;
    HelixScreen::Register(this);
    NativeCallbackTargets::registerModeScreen(this);
    GameDate::internalEscapseCanWork(false);
    // Has to come before bindButtons, which hands the button Refs found here to onClick.
    bindWidgets();
    bindButtons();
    fogStartUVValue = 0.0f;
    // Without a UIRoot above this object _uiCam stays empty and GetUICam returns null.
    if (auto* root = gameObject().getComponentInParent<vt::UIRoot>()) _uiCam = Ref<vt::Camera>(root->camera());
    passLevelEffect = findObject(&gameObject(), "PassLevelEffect");
}

vt::Camera* Helix_UIManager::GetUICam() { return _uiCam.get(); }

void Helix_UIManager::OnDestroy() {
    flushReports(true);
    NativeCallbackTargets::unregisterModeScreen(this);
    HelixScreen::Unregister(this);
    if (instance == this) instance = nullptr;
}

void Helix_UIManager::bindWidgets() {
    bindSharedWidgets();
    bindRoundEndWindow(false, GameOver_);
    bindRoundEndWindow(true, PassLevel_);

    if (const GameObject* g = GameWindow_InGame.get()) {
        InGame_PauseBtn = find<vt::UIButton>(g, "PauseBtn");
        InGame_PauseBtnEffect = effectOf(InGame_PauseBtn);
        InGame_SaveDataBtn = find<vt::UIButton>(g, "SaveDataBtn");
        InGame_SaveDataBtnEffect = effectOf(InGame_SaveDataBtn);
        InGame_PassLevelBtn = find<vt::UIButton>(g, "PassLevelBtn");
        InGame_PassLevelBtnEffect = effectOf(InGame_PassLevelBtn);
        InGame_CurrentLevel = findPath<vt::UILabel>(g, "CurrentLevel", "level");
        InGame_NextLevel = findPath<vt::UILabel>(g, "NextLevel", "level");
        InGame_Progress = findPath<vt::UISprite>(g, "TopPart", "Progress");
        InGame_TotalScore = findPath<vt::UILabel>(g, "TopPart", "Score");
        // The label and the animation below sit on the same object, so the pop plays on a copy of
        // the score and both labels need the same text.
        InGame_TotaoScoreEffectInfo = findPath<vt::UILabel>(g, "TopPart", "Score/Effect");
        InGame_TotalScoreEffect = findPath<vt::Animation>(g, "TopPart", "Score/Effect");
        InGame_FogMove = find<vt::UITexture>(g, "FogMove");
    }
}

void Helix_UIManager::bindButtons() {
    bindSharedButtons();
    onClick(InGame_PauseBtn, [this] { PauseBtnClick(); });
    onClick(InGame_SaveDataBtn, [this] { SaveData(); });
    onClick(InGame_PassLevelBtn, [this] { PassLevelTest(); });
}

// ---------------------------------------------------------------- a new round

void Helix_UIManager::ReturnSpawnedObjects() {
    if (AllSpawnPoolRoot::instance) AllSpawnPoolRoot::instance->retry();
}

// The state is set last, once the labels and the effect are ready: Helix_RootManager takes no drag
// until it is InGame.
void Helix_UIManager::Reset() {
    ResetScreen();
    RefreshLevelInfo();
    show(passLevelEffect, false);
    GameState::state = GameState::State::InGame;
}

void Helix_UIManager::RefreshLevelInfo() {
    const int level = GameDate::helixModeCurrentLevel;
    setText(InGame_CurrentLevel, std::to_string(level));
    // On the last level there is no number to show, so the label reads "End".
    setText(InGame_NextLevel, level < GameDate::helixModeLevelCount ? std::to_string(level + 1) : "End");
    // The cache takes the controller's score along with the labels, so the next Update sees no
    // change and plays no pop at the start of a round.
    _cacheCurrentTotalScore = Helix_GameController::instance ? Helix_GameController::instance->_totalScore : 0;
    setText(InGame_TotalScore, std::to_string(_cacheCurrentTotalScore));
    setText(InGame_TotaoScoreEffectInfo, std::to_string(_cacheCurrentTotalScore));
}

// ---------------------------------------------------------------- each frame

float Helix_UIManager::ProgressFill(int loft, int count) {
    // A tower of one floor or none would divide by zero or less, so it shows an empty bar. With 21
    // floors, floor 1 gives 0, floor 11 gives 10 / 20 = 0.5 and floor 21 gives 1.
    if (count < 2) return 0.0f;
    // Written as the game has always computed it, in single precision.
    return static_cast<float>(loft - 1) * 0.1f * 10.0f / static_cast<float>(count - 1);
}

void Helix_UIManager::Update() {
    KeepFocusOnWindows();
    HandleBackKey();
    // 1. The fog drifts.
    fogStartUVValue += vt::Time::deltaTime();
    // The offset grows by 1 a second, which is one full width of the texture.
    if (vt::UITexture* fog = InGame_FogMove.get()) fog->setUVRect(vt::Rect{fogStartUVValue, 0.0f, 1.0f, 1.0f});
    const Helix_GameController* round = Helix_GameController::instance;
    if (round) {
        // 2. How far down the tower the ball is.
        if (vt::UISprite* bar = InGame_Progress.get()) {
            // Counts the floors actually found, so the bar is measured against the tower in the
            // scene; the constant 21 stands in only while there is no tower.
            const int floors = Helix_RootManager::instance ? Helix_RootManager::instance->LoftCount() : Helix_RootManager::kLoftCount;
            bar->setFillAmount(ProgressFill(round->_currentLoftIndex, floors));
        }
        // 3. The score, with its pop when it changes.
        if (round->_totalScore != _cacheCurrentTotalScore) {
            _cacheCurrentTotalScore = round->_totalScore;
            setText(InGame_TotalScore, std::to_string(_cacheCurrentTotalScore));
            setText(InGame_TotaoScoreEffectInfo, std::to_string(_cacheCurrentTotalScore));
            // A pop still playing is left to finish, so points scored in quick succession change
            // the text at once but do not restart the animation.
            if (vt::Animation* pop = InGame_TotalScoreEffect.get(); pop && !pop->isPlaying()) pop->play("ScorePop");
        }
    }
    // 4.-5.
    RunTicketCounts();
    windows_.UpdateLoadingBar();
    flushReports(false);
}

// ---------------------------------------------------------------- pause window

void Helix_UIManager::PauseBtnClick() { PressPause(InGame_PauseBtnEffect.get()); }

void Helix_UIManager::PauseRound() {
    if (Helix_GameController::instance) Helix_GameController::instance->PauseGame();
}

void Helix_UIManager::JudgePauseWindow() {
    JudgeSharedPauseSettings();
    // Set without notifying, because a change event would lead to Pause_SensitivityChange and save
    // the value just read. Over the range 0 to 1 a full-width drag turns the tower by 150 to 250
    // degrees.
    if (vt::UISlider* s = Pause_Sensitivity.get()) s->setValueWithoutNotify(GameDate::rotateSensitivity);
    const bool ios = GameDate::iosPlatform;
    show(Pause_Vibrate, !ios);
    show(Pause_VibrateBtn, !ios);
}

// The helix turn rate is stored as the slider shows it, 0 to 1.
void Helix_UIManager::Pause_SensitivityChange(float value) { GameDate::saveRotateSensitivity(value); }

// ---------------------------------------------------------------- round end

void Helix_UIManager::ShowPassLevelEffect() { show(passLevelEffect, true); }

void Helix_UIManager::ShowGameOver() { BeginRoundEnd(false); }

void Helix_UIManager::ShowPassLevel() { BeginRoundEnd(true); }

// Relies on flag_ShowPassLevel being set already: it decides whether the level advances. The
// level, floor and tickets are copied here because the windows need them after the profile has
// moved on.
void Helix_UIManager::RecordRoundEnd() {
    const Helix_GameController* round = Helix_GameController::instance;
    // Kept apart from GameDate::helixModeCurrentLevel, which is raised below on a pass;
    // hasNextLevel must compare the level just played.
    levelPlayed_ = round ? round->_currentLevelIndex : GameDate::helixModeCurrentLevel;
    // Used by interstitialDue: a game over on floor 10 makes it true, on floor 9 false. With no
    // controller the round counts as ended on floor 1.
    endFloor_ = round ? round->_currentLoftIndex : 1;
    winThisRound_ = round ? round->RewardTickets() : 0;
    // Read before saveChange, so it is the total without this round's tickets.
    totalBefore_ = GameDate::totalTickets;
    // Everything the round earned is kept now, in one transaction, before any dialog or advert could
    // be left unanswered: a kill leaves the round counted, passed and paid, or not at all.
    ProfileChange change;
    change.reason = flag_ShowPassLevel ? "helix level passed" : "helix round";
    // The tickets are the round's gain, while playCount below is the new total.
    change.tickets = winThisRound_;
    change.playCount = GameDate::PlayCount + 1;
    // Passing level 7 stores 7 as finished and 8 as current. After a game over both fields keep
    // their defaults.
    if (flag_ShowPassLevel) {
        change.round.helixLevelFinished = GameDate::helixModeCurrentLevel;
        change.round.helixModeCurrentLevel = GameDate::helixModeCurrentLevel + 1;
    }
    GameDate::saveChange(change);
}

void Helix_UIManager::FillRoundEndResults(const RoundEndWidgets& w, bool /*passLevel*/) {
    // The round controller has played the round's clip already.
    const int score = Helix_GameController::instance ? Helix_GameController::instance->_totalScore : 0;
    setText(w.Score, std::to_string(score));
}

// A game over high up the tower shows an advert only by chance; further down every third one.
bool Helix_UIManager::interstitialDue() const { return flag_ShowGameOver && endFloor_ >= kEarlyFloor; }

// The last level has no next one.
bool Helix_UIManager::hasNextLevel() const { return levelPlayed_ != GameDate::helixModeLevelCount; }

// ---------------------------------------------------------------- doubling and ad removal

// The doubled tickets are stored already (AdvertRequests): the window counts up to them, when it
// still shows the round the video was watched for.
void Helix_UIManager::DoubleBtnClickCallBack(long long round) {
    // The answer can come late or twice. It is dropped if it names no round or another round, if
    // the doubling is already done, if the window is not yet filled, or if nothing was won.
    if (round == 0 || round != roundId_ || doubled_ || !windowFilled_ || currentRoundWinTicketsCache <= 0) return;
    doubled_ = true;
    CutRewardCount(flag_ShowPassLevel);
    // The stored total already holds the doubled part, so the count starts that much lower. With
    // 100 tickets before the round and 15 won, the total is now 130 and the count runs from 115.
    currentRoundShowTicketsInfo = GameDate::totalTickets - currentRoundWinTicketsCache;
    beginNumChangeHandleDouble = true;
}

// ---------------------------------------------------------------- window buttons

void Helix_UIManager::RetryRound() {
    show(GameOver_.Effect, false);
    if (Helix_GameController::instance) Helix_GameController::instance->Reset();  // resets this screen too
    fade();
}

void Helix_UIManager::NextLevel() {
    // The level was advanced when the round ended.
    show(PassLevel_.Effect, false);
    // The same call as for a retry. Helix_RootManager::Reset picks the level from
    // helixModeCurrentLevel, which RecordRoundEnd has raised, so raising it again here would skip
    // a level.
    if (Helix_GameController::instance) Helix_GameController::instance->Reset();
    fade();
}

// ---------------------------------------------------------------- development buttons

void Helix_UIManager::SaveData() {
    // The returned text is dropped; the log is where it can be read.
    if (Helix_RootManager::instance) Helix_RootManager::instance->SaveData();
}

void Helix_UIManager::PassLevelTest() {
    // The finished level must be stored before the current one is raised: on level 4 this stores 4
    // as finished, then 5 as current. Unlike a real pass it adds no tickets and no play count.
    GameDate::saveHelixModeLevelFinishLock(GameDate::helixModeCurrentLevel);
    GameDate::saveHelixModeCurrentLevel(GameDate::helixModeCurrentLevel + 1);
    if (Helix_GameController::instance) Helix_GameController::instance->Reset();
}

// ---------------------------------------------------------------- gift



vt::UIButton* Helix_UIManager::PauseButton() const { return InGame_PauseBtn.get(); }
