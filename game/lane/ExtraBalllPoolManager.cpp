/*
 * Exposes the pop-up pool as a singleton that shows its one template.
 */
#include "game/lane/ExtraBalllPoolManager.h"

using namespace vt;

ExtraBalllPoolManager* ExtraBalllPoolManager::instance = nullptr;

void ExtraBalllPoolManager::Awake() {
    LanePoolManager::Awake();
    instance = this;
}

void ExtraBalllPoolManager::OnDestroy() {
    // Guards a newer pool's registration from an older one's destruction.
    if (instance == this) instance = nullptr;
}

GameObject* ExtraBalllPoolManager::InitEffect() { return ShowPopup(0); }

void ExtraBalllPoolManager::retry() { TakeBackAll(); }
