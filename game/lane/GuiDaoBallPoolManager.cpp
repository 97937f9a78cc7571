/*
 * Lays balls at their parent's origin, randomly turned and at rest, and takes them away oldest
 * first. The inherited `listCurrent` keeps them in spawn order, so its front is the oldest.
 */
#include "game/lane/GuiDaoBallPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"

using namespace vt;

GuiDaoBallPoolManager* GuiDaoBallPoolManager::instance = nullptr;

void GuiDaoBallPoolManager::Awake() {
    // The base call fetches the pool; without it every spawn returns nullptr.
    LanePoolManager::Awake();
    instance = this;
}

void GuiDaoBallPoolManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

GameObject* GuiDaoBallPoolManager::InitEffect(int index) {
    GameObject* ball = SpawnListed(index);
    if (!ball) return nullptr;
    ball->transform().setLocalPosition(Vec3{0.0f});
    const float x = static_cast<float>(Random::range(-360, 360));
    const float y = static_cast<float>(Random::range(-360, 360));
    const float z = static_cast<float>(Random::range(-360, 360));
    ball->transform().setLocalEulerAngles(Vec3{x, y, z});
    // A ball laid again starts still, whatever it was doing when it was taken back.
    if (auto* body = ball->getComponent<Rigidbody>()) {
        body->setVelocity(Vec3{0.0f});
        body->setAngularVelocity(Vec3{0.0f});
    }
    return ball;
}

// Acts at once. Removing the front moves the next ball up, so repeated calls clear the rail in
// laying order.
void GuiDaoBallPoolManager::WaitToHideTheFirstOne() {
    if (!listCurrent.empty()) TakeBack(listCurrent.front().get());
}

void GuiDaoBallPoolManager::Retry() { TakeBackAll(); }
