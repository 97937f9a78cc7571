/*
 * Keeps the pool root alive across scene loads and passes one clean-up call on to the ball pools
 * and the burst pool, skipping those that do not exist.
 */
#include "game/lane/AllSpawnPoolRoot.h"

#include "engine/core/GameObject.h"
#include "game/lane/BallPoolManager.h"
#include "game/lane/GuiDaoBallPoolManager.h"
#include "game/lane/JinqiuEffectPoolManager.h"

using namespace vt;

AllSpawnPoolRoot* AllSpawnPoolRoot::instance = nullptr;

void AllSpawnPoolRoot::Awake() { instance = this; }

void AllSpawnPoolRoot::OnEnable() {
    // Enabling can happen many times, but the object needs to be marked as lasting only once.
    // Under a parent it is left unmarked, and its life then depends on that parent.
    if (kept_) return;
    kept_ = true;
    if (!gameObject().parent()) GameObject::dontDestroyOnLoad(&gameObject());
}

void AllSpawnPoolRoot::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AllSpawnPoolRoot::retry() {
    if (BallPoolManager::instance) BallPoolManager::instance->retry();
    if (JinqiuEffectPoolManager::instance) JinqiuEffectPoolManager::instance->retry();
    // The Pro lane's rail balls go too, or they would lie in the next scene.
    if (GuiDaoBallPoolManager::instance) GuiDaoBallPoolManager::instance->Retry();
}
