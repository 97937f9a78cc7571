/*
 * Publishes the current manager as `instance` and shows pop-ups with the given ticket count.
 */
#include "game/lane/TicketsPoolManager.h"

using namespace vt;

TicketsPoolManager* TicketsPoolManager::instance = nullptr;

void TicketsPoolManager::Awake() {
    LanePoolManager::Awake();
    instance = this;
}

void TicketsPoolManager::OnDestroy() {
    // A newer manager may hold the pointer by now; its entry must stay.
    if (instance == this) instance = nullptr;
}

GameObject* TicketsPoolManager::InitEffect(int count) { return ShowPopup(count); }

void TicketsPoolManager::retry() { TakeBackAll(); }
