/*
 * Places a burst for a broken floor at an overlay position and books its return. Outside play, or
 * when nothing can be spawned, InitEffect returns nullptr.
 */
#include "game/helix/Helix_BrokenEffectPoolManager.h"

#include "engine/core/GameObject.h"
#include "game/foundation/GameState.h"
#include "game/foundation/GameUtility.h"

using namespace vt;

Helix_BrokenEffectPoolManager* Helix_BrokenEffectPoolManager::instance = nullptr;

void Helix_BrokenEffectPoolManager::Awake() {
    LanePoolManager::Awake();
    instance = this;
}

void Helix_BrokenEffectPoolManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

GameObject* Helix_BrokenEffectPoolManager::InitEffect(Vec3 pos, bool whetherHasObstacle) {
    if (GameState::state != GameState::State::InGame) return nullptr;
    GameObject* effect = SpawnListed("HelixBrokenEffect");
    if (!effect) return nullptr;
    effect->transform().setPosition(pos);
    // Set both ways, on and off, because a reused burst may still have its red pieces showing from
    // an earlier floor.
    if (GameObject* red = GameUtility::FindDeepChild(effect, "BrokenClipObstacle")) red->setActive(whetherHasObstacle);
    TakeBackAfter(effect, kLifetime);
    return effect;
}

void Helix_BrokenEffectPoolManager::Reset() { TakeBackAll(); }
