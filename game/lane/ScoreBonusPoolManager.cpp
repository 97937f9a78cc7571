/*
 * Publishes the current manager as `instance` and shows pop-ups with a count of 0.
 */
#include "game/lane/ScoreBonusPoolManager.h"

using namespace vt;

ScoreBonusPoolManager* ScoreBonusPoolManager::instance = nullptr;

void ScoreBonusPoolManager::Awake() {
    LanePoolManager::Awake();
    instance = this;
}

void ScoreBonusPoolManager::OnDestroy() {
    // Only the current holder clears the pointer, so a newer manager's entry survives.
    if (instance == this) instance = nullptr;
}

GameObject* ScoreBonusPoolManager::InitEffect() { return ShowPopup(0); }

void ScoreBonusPoolManager::retry() { TakeBackAll(); }
