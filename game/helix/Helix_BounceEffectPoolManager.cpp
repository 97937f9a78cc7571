/*
 * Places a bounce ring at a position the caller has already converted to overlay space. InitEffect
 * takes a listed object, sets its whole transform and books its return; Reset takes back all that
 * are out.
 */
#include "game/helix/Helix_BounceEffectPoolManager.h"

#include "engine/core/GameObject.h"
#include "game/foundation/GameState.h"

using namespace vt;

Helix_BounceEffectPoolManager* Helix_BounceEffectPoolManager::instance = nullptr;

void Helix_BounceEffectPoolManager::Awake() {
    LanePoolManager::Awake();
    instance = this;
}

void Helix_BounceEffectPoolManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

GameObject* Helix_BounceEffectPoolManager::InitEffect(Vec3 pos) {
    if (GameState::state != GameState::State::InGame) return nullptr;
    GameObject* effect = SpawnListed("HelixBounceEffect");
    if (!effect) return nullptr;
    effect->transform().setPosition(pos);
    // Rotation and scale are set on each spawn, so nothing left from an earlier use shows.
    effect->transform().setLocalEulerAngles(Vec3{-90.0f, 0.0f, 0.0f});
    effect->transform().setLocalScale(Vec3{1.0f});
    TakeBackAfter(effect, kLifetime);
    return effect;
}

void Helix_BounceEffectPoolManager::Reset() { TakeBackAll(); }
