/*
 * Drops a listed piece of ring at a world position with a random turn and books its return after
 * the lifetime. InitEffect is the fixed-template way into RandomBrokenClip, and neither looks at
 * the game state.
 */
#include "game/helix/Helix_BrokenClipPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/MyMathTools.h"

using namespace vt;

Helix_BrokenClipPoolManager* Helix_BrokenClipPoolManager::instance = nullptr;

void Helix_BrokenClipPoolManager::Awake() {
    LanePoolManager::Awake();
    instance = this;
}

void Helix_BrokenClipPoolManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

GameObject* Helix_BrokenClipPoolManager::InitEffect(Vec3 pos) { return RandomBrokenClip(kDefaultClip, pos); }

GameObject* Helix_BrokenClipPoolManager::RandomBrokenClip(int templateIndex, Vec3 pos) {
    GameObject* clip = SpawnListed(templateIndex);
    if (!clip) return nullptr;
    clip->transform().setPosition(pos);
    // A reused piece may still carry speed from its last fall, so it starts at rest; a template
    // without a body is simply placed.
    if (auto* body = clip->getComponent<Rigidbody>()) {
        body->setVelocity(Vec3{0.0f});
        body->setAngularVelocity(Vec3{0.0f});
    }
    clip->transform().setEulerAngles(Vec3{0.0f, MyMathTools::RandomValue(-360.0f, 360.0f), 0.0f});
    TakeBackAfter(clip, kLifetime);
    return clip;
}

void Helix_BrokenClipPoolManager::Reset() { TakeBackAll(); }
