/*
 * Shows its pop-up through the shared pop-up code and can clear all of them at once.
 */
#include "game/lane/PerfectBonusPoolManager.h"

using namespace vt;

PerfectBonusPoolManager* PerfectBonusPoolManager::instance = nullptr;

void PerfectBonusPoolManager::Awake() {
    LanePoolManager::Awake();
    instance = this;
}

void PerfectBonusPoolManager::OnDestroy() {
    // Cleared only by the registered manager, so a replaced one changes nothing.
    if (instance == this) instance = nullptr;
}

GameObject* PerfectBonusPoolManager::InitEffect() { return ShowPopup(0); }

void PerfectBonusPoolManager::Retry() { TakeBackAll(); }
