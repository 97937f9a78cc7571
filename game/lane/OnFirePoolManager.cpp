/*
 * Shows the fire streak's pop-up through the shared pop-up code, reachable through `instance` from
 * Awake until destruction.
 */
#include "game/lane/OnFirePoolManager.h"

using namespace vt;

OnFirePoolManager* OnFirePoolManager::instance = nullptr;

void OnFirePoolManager::Awake() {
    LanePoolManager::Awake();
    instance = this;
}

void OnFirePoolManager::OnDestroy() {
    // A newer manager's registration is left alone.
    if (instance == this) instance = nullptr;
}

GameObject* OnFirePoolManager::InitEffect() { return ShowPopup(0); }

void OnFirePoolManager::Retry() { TakeBackAll(); }
