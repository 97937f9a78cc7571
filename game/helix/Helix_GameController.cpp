/*
 * Runs a helix round against the shared GameState: Reset puts the counters, pools, camera, tower,
 * ball and screen back and only then opens play. While the state is InGame, Update compares the
 * ball's height with the tower's floors, moves the current floor index down and hands the floors
 * above it to BreakFloor, which scores them. GameOver or PassLevel closes play, reports the round
 * and starts a delayed sequence that brings up the screen's end window. The other helix objects
 * are reached through their static instances and most are checked for null, so the round also runs
 * without its pools, camera or screen.
 */
#include "game/helix/Helix_GameController.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RunReport.h"
#include "engine/render/Material.h"
#include "engine/ui/UIRoot.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameState.h"
#include "game/foundation/MyMathTools.h"
#include "game/helix/HelixScreen.h"
#include "game/helix/Helix_BallController.h"
#include "game/helix/Helix_BounceEffectPoolManager.h"
#include "game/helix/Helix_BrokenEffectPoolManager.h"
#include "game/helix/Helix_CamController.h"
#include "game/helix/Helix_Item.h"
#include "game/helix/Helix_PoolManager.h"
#include "game/helix/Helix_RootManager.h"
#include "game/helix/Helix_ScoreGetItemPoolManager.h"
#include "game/helix/Helix_ShadowPoolManager.h"

using namespace vt;

Helix_GameController* Helix_GameController::instance = nullptr;

namespace {

void play(AudioName name) {
    if (AudioController::instance) AudioController::instance->playClip(name);
}

}  // namespace

// The state stays Null until the first OnEnable resets the round, so Update does nothing before
// then.
void Helix_GameController::Awake() {
    instance = this;
    if (GameObject* camera = GameObject::find("Main Camera")) _mainCam = camera->getComponent<Camera>();
    GameState::state = GameState::State::Null;
    // The breaking sound rises with the floors broken in a row.
    AudioController::helixFloorsBrokenInARow = [] { return instance ? instance->_doubleBonux : 0; };
}

void Helix_GameController::OnDestroy() {
    // A controller destroyed after another has taken over the instance must leave both the pointer
    // and the sound hook alone, as they now serve the newer one.
    if (instance == this) {
        instance = nullptr;
        AudioController::helixFloorsBrokenInARow = nullptr;
    }
}

void Helix_GameController::OnEnable() {
    // Switching the object off and on again must not restart a round in progress, so the camera
    // lookup and the Reset happen on the first enable alone.
    if (_startedOnce) return;
    _startedOnce = true;
    if (HelixScreen* screen = HelixScreen::instance()) {
        _uiCam = screen->GetUICam();
    } else if (GameObject* ui = GameObject::find("UI Root")) {
        if (auto* root = ui->getComponent<UIRoot>()) _uiCam = root->camera();
    }
    Reset();
}

void Helix_GameController::Reset() {
    // 1.
    _currentLevelIndex = GameDate::helixModeCurrentLevel;
    // Leaving InGame first keeps Update, GameOver and PassLevel idle while the round's parts are
    // being put back.
    GameState::state = GameState::State::Reset;
    // A sequence still waiting from the last round would otherwise open its end window over the
    // new one.
    if (_roundEnd) StopCoroutine(_roundEnd);
    _roundEnd = {};
    // 2.
    _currentLoftIndex = 1;
    _currentRoundWinTickets = 0;
    _doubleBonux = 0;
    _totalScore = 0;
    floorsBroken = 0;
    // 3.
    if (!_floorColorList.empty()) {
        // The upper bound of range is excluded, so three colours draw 0, 1 or 2. Both materials
        // take the same colour, so the flying pieces match the floors; with an empty list they
        // keep what they have.
        const Color c = _floorColorList[static_cast<std::size_t>(Random::range(0, static_cast<int>(_floorColorList.size())))];
        if (floorMat) floorMat->color = c;
        if (floorBrokenMat) floorBrokenMat->color = c;
    }
    // 4.
    if (auto* p = Helix_BounceEffectPoolManager::instance) p->Reset();
    if (auto* p = Helix_ShadowPoolManager::instance) p->Reset();
    if (auto* p = Helix_BrokenEffectPoolManager::instance) p->Reset();
    if (auto* p = Helix_PoolManager::instance) p->Reset();
    if (auto* p = Helix_ScoreGetItemPoolManager::instance) p->Reset();
    // 5.
    if (auto* camera = Helix_CamController::instance) camera->Reset();
    // 6.
    if (auto* tower = Helix_RootManager::instance) tower->Reset();
    // 7.
    if (auto* ball = Helix_BallController::instance) ball->Reset();
    // 8.
    if (HelixScreen* screen = HelixScreen::instance()) screen->Reset();
    // A level with no floors would be "passed" at once: it refuses to start instead, and the player
    // is told (the pause window still leads home).
    if (const auto* tower = Helix_RootManager::instance; tower && !tower->LevelPlayable()) {
        Log::errorf("Helix: level %d has no floors (its level text is empty or damaged, or the level table is missing); "
                    "the round does not start",
                    _currentLevelIndex);
        GameDate::internalShowDialoge("This level cannot be played: its data is missing or damaged.");
        // Written again after the screen's reset and the dialog, so the round is out of play on
        // return whatever they left in the state.
        GameState::state = GameState::State::Reset;
        return;
    }
    GameState::state = GameState::State::InGame;
}

void Helix_GameController::Update() {
    if (GameState::state != GameState::State::InGame) return;
    const Helix_BallController* ball = Helix_BallController::instance;
    const Helix_RootManager* tower = Helix_RootManager::instance;
    if (!ball || !tower) return;
    const float y = ball->GetCurrentPos().y;
    // Floors count from 0 here while _currentLoftIndex counts from 1, so the floor at the current
    // index is F(_currentLoftIndex - 1). The camera test below must come before the index moves
    // on, or it would look at the next floor instead.
    auto F = [tower](int k) { return tower->GetCurrentLoftPos(k).y; };
    // 1. Dropping through the floor it stood on: the camera follows.
    if (y <= F(_currentLoftIndex - 1) + Helix_Item::kPassedHeight) {
        if (auto* camera = Helix_CamController::instance; camera && !camera->_beginMove) Log::debug("-----    move  down   -----");
        BeginMoveCam();
    }
    // 2. The highest floor below the ball.
    for (int k = 0; k < Helix_RootManager::kLoftCount; ++k) {
        // The search runs from the top, so the first match is the highest floor still below the
        // ball. Between floors 0 and 1 the match is k = 1 and the index becomes 2, which puts
        // floor 0 up for breaking. Under the lowest floor nothing matches and the index keeps its
        // value.
        if (y >= F(k) + Helix_Item::kPassedHeight) {
            _currentLoftIndex = k + 1;
            break;
        }
    }
    // 3.
    if (_currentLoftIndex < 2) return;
    // 4. Every floor above it that the ball has dropped below breaks.
    for (int k = 0; k <= _currentLoftIndex - 2; ++k) {
        const GameObject* loft = tower->_loft[static_cast<std::size_t>(k)].get();
        // Floors already broken are visited again each frame, which is harmless because BreakFloor
        // finds no segments on them. Going from the top down makes the row grow in falling order
        // when one frame crosses several floors.
        if (!loft || y > loft->transform().position().y) continue;
        BreakFloor(k);
    }
}

// Expects a live tower and a floor object at `index`, both of which Update has checked.
void Helix_GameController::BreakFloor(int index) {
    const Helix_RootManager* tower = Helix_RootManager::instance;
    GameObject* loft = tower->_loft[static_cast<std::size_t>(index)].get();
    Helix_PoolManager* segments = Helix_PoolManager::instance;
    bool anySegment = false;
    bool hadObstacle = false;
    // 4.1 Last child first.
    for (std::size_t c = loft->childCount(); c-- > 0;) {
        GameObject* child = loft->child(c);
        const auto* item = child->getComponent<Helix_Item>();
        if (!item) continue;
        anySegment = true;
        hadObstacle = hadObstacle || item->_type == HelixType::Obstacle;
        if (segments) {
            segments->DespawnHelixItem(child);
        } else {
            // Detaching matters as much as hiding: a segment left under the floor would make it
            // break and score again on the next frame.
            child->setActive(false);
            child->setParent(nullptr);
        }
    }
    // A floor with no segments, such as one already broken, neither scores nor lengthens the row.
    if (!anySegment) return;
    // 4.2
    ++_doubleBonux;
    ++floorsBroken;
    // The row is raised first, so a single floor pays once its value. Three in a row pay 20 + 40 +
    // 60 = 120 points and 3 + 6 + 9 = 18 tickets.
    _totalScore += kFloorScore * _doubleBonux;
    _currentRoundWinTickets = MyMathTools::SaturatingAdd(_currentRoundWinTickets, kFloorTickets * _doubleBonux);
    // 4.3
    if (auto* ball = Helix_BallController::instance) ball->SpeedUp();
    play(AudioName::helixBrokeFloor);
    // 4.4
    InitBrokenEffect(loft->transform().position(), hadObstacle);
    if (auto* popups = Helix_ScoreGetItemPoolManager::instance) popups->InitEffect(kFloorScore * _doubleBonux);
    // 4.5
    if (auto* marks = Helix_ShadowPoolManager::instance) marks->Reset();
}

// Clears just the two overlay effects; the state, the score and the row of floors stand.
void Helix_GameController::PauseGame() {
    if (auto* p = Helix_BounceEffectPoolManager::instance) p->Reset();
    if (auto* p = Helix_BrokenEffectPoolManager::instance) p->Reset();
}

void Helix_GameController::BeginMoveCam() {
    if (auto* camera = Helix_CamController::instance) camera->BeginMoveCam();
}

// Ending the camera's follow also ends the row, so the next floor broken pays 20 points and 3
// tickets again.
void Helix_GameController::StopMoveCam() {
    _doubleBonux = 0;
    if (auto* camera = Helix_CamController::instance) camera->StopMoveCam();
}

// The first ending wins: once the state has left InGame, further calls here or to PassLevel return
// at once. It changes before the report, and Update then breaks no more floors, so the reported
// totals are final.
void Helix_GameController::GameOver() {
    if (GameState::state != GameState::State::InGame) return;
    GameState::state = GameState::State::GameOver;
    ReportRound(false);
    _roundEnd = StartCoroutine(WaitToShowGameOver());
}

void Helix_GameController::PassLevel() {
    if (GameState::state != GameState::State::InGame) return;
    // Not even a resumed pause passes a level that has no floors.
    if (const auto* tower = Helix_RootManager::instance; tower && !tower->LevelPlayable()) return;
    GameState::state = GameState::State::PassLevel;
    ReportRound(true);
    _roundEnd = StartCoroutine(WaitToShowPassLevel());
}

// The sound comes after 0.2 s and the window 0.5 s later. The screen is looked up after the waits,
// since it may have gone in the meantime.
Coroutine Helix_GameController::WaitToShowGameOver() {
    co_await WaitForSeconds{kEndSoundDelay};
    play(AudioName::gameover);
    co_await WaitForSeconds{kEndWindowDelay};
    if (HelixScreen* screen = HelixScreen::instance()) screen->ShowGameOver();
}

Coroutine Helix_GameController::WaitToShowPassLevel() {
    co_await WaitForSeconds{kEndSoundDelay};
    if (HelixScreen* screen = HelixScreen::instance()) screen->ShowPassLevelEffect();
    play(AudioName::win);
    co_await WaitForSeconds{kEndWindowDelay};
    if (HelixScreen* screen = HelixScreen::instance()) screen->ShowPassLevel();
}

// With no tables, or no row for the equipped ball, the bonus is 0 and the tickets are paid as
// collected.
int Helix_GameController::RewardTickets() const {
    float buff = 0.0f;
    const PrototypeManagerCenter* tables = PrototypeManagerCenter::instance;
    if (tables && tables->_pLanguageInfoManager) {
        if (const auto* row = tables->_pLanguageInfoManager->GetItemByKey(GameDate::ballTexture)) buff = row->GetBallBuff();
    }
    // Worked in double with a hair of allowance, so 100 tickets at a 0.05 bonus pay 105, not 104.
    return static_cast<int>(std::floor(static_cast<double>(_currentRoundWinTickets) * (1.0 + static_cast<double>(buff)) + 1e-4));
}

void Helix_GameController::ReportRound(bool passed) {
    RunReport::append("rounds", nlohmann::json{{"mode", "helix"},
                                               {"level", _currentLevelIndex},
                                               {"floors_broken", floorsBroken},
                                               {"score", _totalScore},
                                               {"tickets", RewardTickets()},
                                               {"passed", passed}});
}

// Goes through screen pixels: the main camera projects the point and the overlay camera turns the
// pixel back into its own space. The depth is replaced by 0, so only the place on screen carries
// over. When either camera is gone it returns false and leaves `overlay` untouched, and the
// callers then show no effect.
bool Helix_GameController::ToOverlay(Vec3 world, Vec3& overlay) const {
    const Camera* main = _mainCam.get();
    const Camera* ui = _uiCam.get();
    if (!main || !ui) return false;
    const Vec3 screen = main->worldToScreenPoint(world);
    overlay = ui->screenToWorldPoint(Vec3{screen.x, screen.y, 0.0f});
    return true;
}

void Helix_GameController::InitBounceEffect(Vec3 pos) {
    Vec3 at{0.0f};
    if (auto* p = Helix_BounceEffectPoolManager::instance; p && ToOverlay(pos, at)) p->InitEffect(at);
}

void Helix_GameController::InitBrokenEffect(Vec3 pos, bool whetherHasObstacle) {
    Vec3 at{0.0f};
    if (auto* p = Helix_BrokenEffectPoolManager::instance; p && ToOverlay(pos, at)) p->InitEffect(at, whetherHasObstacle);
}
