/*
 * Moves the camera down with the ball while a flag is up. Helix_GameController raises the flag
 * when the ball drops through its floor and lowers it on a bounce; LateUpdate does the moving.
 */
#include "game/helix/Helix_CamController.h"

#include "engine/core/GameObject.h"
#include "game/foundation/GameState.h"
#include "game/helix/Helix_BallController.h"
#include "game/helix/Helix_GameController.h"

using namespace vt;

Helix_CamController* Helix_CamController::instance = nullptr;

void Helix_CamController::Awake() { instance = this; }

void Helix_CamController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Helix_CamController::Reset() {
    // The controller's Reset sets its index to 1 before calling here, so this copies the new
    // round's value.
    if (const Helix_GameController* round = Helix_GameController::instance) _currentLoftCache = round->_currentLoftIndex;
    gameObject().transform().setPosition(kStartPosition);
    _beginMove = false;
}

void Helix_CamController::BeginMoveCam() { _beginMove = true; }

void Helix_CamController::StopMoveCam() { _beginMove = false; }

void Helix_CamController::LateUpdate() {
    if (GameState::state != GameState::State::InGame || !_beginMove) return;
    const Helix_BallController* ball = Helix_BallController::instance;
    if (!ball) return;
    // Only the height follows, without smoothing: a ball at 0.3 puts the camera at 1.5, a ball at
    // -2 at -0.8.
    gameObject().transform().setPosition(Vec3{kStartPosition.x, ball->GetCurrentPos().y + kFollowHeight, kStartPosition.z});
}
