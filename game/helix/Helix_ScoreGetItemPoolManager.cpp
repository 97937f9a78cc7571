/*
 * Spawns a points pop-up, fills in its text and books its return to the pool after its lifetime.
 */
#include "game/helix/Helix_ScoreGetItemPoolManager.h"

#include "engine/core/GameObject.h"
#include "game/helix/Helix_ScoreGetItem.h"

using namespace vt;

Helix_ScoreGetItemPoolManager* Helix_ScoreGetItemPoolManager::instance = nullptr;

void Helix_ScoreGetItemPoolManager::Awake() {
    LanePoolManager::Awake();
    instance = this;
}

void Helix_ScoreGetItemPoolManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

GameObject* Helix_ScoreGetItemPoolManager::InitEffect(int scoreGet) {
    GameObject* popup = SpawnListed("Helix_ScoreGetItem");
    if (!popup) return nullptr;
    // A reused pop-up still stands where its last rise ended, so it is put back at its parent's
    // origin before it shows.
    popup->transform().setLocalPosition(Vec3{0.0f});
    if (auto* item = popup->getComponent<Helix_ScoreGetItem>()) item->Init(scoreGet);
    TakeBackAfter(popup, kLifetime);
    return popup;
}

void Helix_ScoreGetItemPoolManager::Reset() { TakeBackAll(); }
