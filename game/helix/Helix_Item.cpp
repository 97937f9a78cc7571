/*
 * Fits a pooled tower segment to its floor and runs it from then on. InitData places it and stores
 * the swing. Afterwards Update watches the ball's height each frame, while FixedUpdate turns a
 * swinging segment in physics steps and swaps its target at each end. Both do nothing until the
 * objects they need exist.
 */
#include "game/helix/Helix_Item.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/foundation/GameState.h"
#include "game/helix/Helix_BallController.h"

using namespace vt;

void Helix_Item::Awake() {
    if (GameObject* child = gameObject().findChild("Collider")) _meshCollider = child->getComponent<Collider>();
}

void Helix_Item::InitData(int type, int typeIndex, float pos, float rot, float scale, bool whetherRotate, bool rotDirRight,
                          float startRot, float endRot) {
    // A reused segment may come back with its collider switched off by Update, and the ball would
    // fall through it.
    if (Collider* c = _meshCollider.get()) c->setEnabled(true);
    _type = type != 0 ? HelixType::Obstacle : HelixType::Normal;
    _typeIndex = typeIndex;
    Transform& t = gameObject().transform();
    t.setLocalPosition(Vec3{0.0f, pos, 0.0f});
    t.setLocalEulerAngles(Vec3{0.0f, rot, 0.0f});
    t.setLocalScale(Vec3{1.0f, scale, 1.0f});
    _whetherRotate = whetherRotate;
    _startRot = startRot;
    _endRot = endRot;
    _flagRotToRight = rotDirRight;
    _flagRotToLeft = !rotDirRight;
}

// Whole turns drop out first, then the shorter way round is taken: 350 and 10 differ by 340, which
// gives 20.
float Helix_Item::AngleApart(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

void Helix_Item::Update() {
    Collider* c = _meshCollider.get();
    const Helix_BallController* ball = Helix_BallController::instance;
    if (!c || !ball || !c->enabled()) return;
    if (ball->GetCurrentPos().y <= gameObject().transform().position().y + kPassedHeight) c->setEnabled(false);
}

void Helix_Item::FixedUpdate() {
    if (GameState::state != GameState::State::InGame || !_whetherRotate) return;
    const float target = _flagRotToRight ? _endRot : _startRot;
    Transform& t = gameObject().transform();
    const Quat goal = math::euler(0.0f, target, 0.0f);
    const Quat now = t.localRotation();
    // Turn the short way toward the end, at most the swing speed this step.
    const float apart = math::angleBetween(now, goal);
    const float step = kSwingSpeed * Time::fixedDeltaTime();
    // Guards the division below when the segment already stands at its goal. Otherwise the slerp
    // covers the fraction step / apart: a step of 0.3 with 30 degrees left moves 1% of the way.
    if (apart > 1e-4f) {
        const float f = std::min(1.0f, step / apart);
        t.setLocalRotation(glm::slerp(now, goal, f));
    }
    // Ends compare the smallest difference, so an end written as 400 or -90 is reached like 40 or 270.
    if (AngleApart(t.localEulerAngles().y, target) <= kSwingEndTolerance) {
        _flagRotToRight = !_flagRotToRight;
        _flagRotToLeft = !_flagRotToLeft;
    }
}
