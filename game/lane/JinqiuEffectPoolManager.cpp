/*
 * Spawns the burst for a hit hole, moves it to that hole's marker in the current round and books
 * its return to the pool. The template depends on the active scene, the place on
 * `GameController::instance`.
 */
#include "game/lane/JinqiuEffectPoolManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/lane/GameController.h"

using namespace vt;

JinqiuEffectPoolManager* JinqiuEffectPoolManager::instance = nullptr;

void JinqiuEffectPoolManager::Awake() {
    LanePoolManager::Awake();
    instance = this;
}

void JinqiuEffectPoolManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Index 2 gives template 4 in "Scene_Game" and 5 in "Scene_Game_Pro"; another scene gets 0.
int JinqiuEffectPoolManager::TemplateFor(int index, const std::string& sceneName) {
    if (sceneName == "Scene_Game") return 2 * index;
    if (sceneName == "Scene_Game_Pro") return 2 * index + 1;
    return 0;
}

GameObject* JinqiuEffectPoolManager::InitEffect(int index) {
    GameObject* burst = SpawnListed(TemplateFor(index, Engine::current().activeSceneName()));
    if (!burst) return nullptr;
    const GameController* round = GameController::instance;
    // With no round, no such index or an empty marker, the burst still plays, but is not moved.
    if (round && index >= 0 && index < static_cast<int>(round->twinklePoint.size())) {
        if (GameObject* point = round->twinklePoint[static_cast<std::size_t>(index)].get()) {
            burst->transform().setPosition(point->transform().position());
        }
    }
    burst->transform().setLocalEulerAngles(Vec3{-90.0f, 0.0f, 0.0f});
    TakeBackAfter(burst, DELAY);
    return burst;
}

void JinqiuEffectPoolManager::retry() { TakeBackAll(); }
