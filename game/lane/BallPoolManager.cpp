/*
 * Publishes the ball pool as a singleton and resets each ball as it is handed out, so a reused one
 * waits for a flick again.
 */
#include "game/lane/BallPoolManager.h"

#include "engine/core/GameObject.h"
#include "game/lane/BallMoveController.h"

using namespace vt;

BallPoolManager* BallPoolManager::instance = nullptr;

void BallPoolManager::Awake() {
    LanePoolManager::Awake();
    instance = this;
}

void BallPoolManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

GameObject* BallPoolManager::InitEffect(int index) {
    GameObject* ball = SpawnListed(index);
    if (!ball) return nullptr;
    // A template without the controller is still returned, just not reset.
    if (auto* controller = ball->getComponent<BallMoveController>()) controller->Reset();
    return ball;
}

void BallPoolManager::retry() { TakeBackAll(); }
