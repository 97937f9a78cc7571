#include "game/lane/ScoreTriggerJudge.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/lane/BallMoveController.h"
#include "game/lane/GameController.h"

using namespace vt;

void ScoreTriggerJudge::OnTriggerExit(Collider& other) {
    // Only balls score: a pop-up or a loose prop passing through the volume is not a ball.
    GameObject& object = other.gameObject();
    if (!object.compareTag("Player")) return;
    if (auto* ball = object.getComponent<BallMoveController>()) ball->MarkHole(index);
    if (GameController::instance) GameController::instance->JudgeBallEnter(index);
}
