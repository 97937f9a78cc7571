/*
 * Turns what the ball touches into a bounce, a game over or a passed level. Contacts arrive from
 * OnCollisionEnter, or from a short downward ray in FixedUpdate when the ball hangs still with
 * falling speed left; both end in Touch, which sorts them by tag and acts only during play. Touch
 * reads the floor index kept by Helix_GameController and hands bounces and round ends back to it.
 * Reset has to run before another round, because Stop leaves the body fully frozen.
 */
#include "game/helix/Helix_BallController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TrailRenderer.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameState.h"
#include "game/helix/Helix_GameController.h"
#include "game/helix/Helix_Item.h"
#include "game/helix/Helix_RootManager.h"
#include "game/helix/Helix_ShadowPoolManager.h"

using namespace vt;

Helix_BallController* Helix_BallController::instance = nullptr;

namespace {

void play(AudioName name) {
    if (AudioController::instance) AudioController::instance->playClip(name);
}

}  // namespace

void Helix_BallController::Awake() {
    instance = this;
    _rig = gameObject().getComponent<Rigidbody>();
    _trail = gameObject().getComponent<TrailRenderer>();
    _sphereC = gameObject().getComponent<SphereCollider>();
}

void Helix_BallController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Helix_BallController::Reset() {
    Transform& t = gameObject().transform();
    t.setLocalScale(Vec3{1.0f});
    t.setLocalPosition(kStartPosition);
    t.setLocalRotation(math::kIdentity);
    if (Rigidbody* body = _rig.get()) {
        body->drag = kDrag;
        // Lifts the FreezeAll that Stop leaves behind; only movement along Y stays free.
        body->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                            RigidbodyConstraints::FreezeRotation;
        body->setVelocity(Vec3{0.0f});
        body->setAngularVelocity(Vec3{0.0f});
    }
    if (TrailRenderer* trail = _trail.get()) {
        // Cleared after the move to the start, so no streak joins the old place to the new one.
        trail->clear();
        trail->emitting = GameDate::isTrailOn;
        trail->setEnabled(GameDate::isTrailOn);
    }
}

// Called once for each broken floor. Five calls in a row bring the drag from 2.0 to about 1.5,
// where the test stops further cuts; the next bounce restores 2.0.
void Helix_BallController::SpeedUp() {
    Rigidbody* body = _rig.get();
    if (body && body->drag > kLeastDrag) body->drag -= kDragStep;
}

Vec3 Helix_BallController::GetCurrentPos() const { return gameObject().transform().position(); }

bool Helix_BallController::WehterCurrentBallMoveUp() const { return _rig && _rig->velocity().y > 0.0f; }

void Helix_BallController::Stop() {
    if (TrailRenderer* trail = _trail.get()) trail->emitting = false;
    if (Rigidbody* body = _rig.get()) {
        body->setVelocity(Vec3{0.0f});
        body->setAngularVelocity(Vec3{0.0f});
        body->constraints = RigidbodyConstraints::FreezeAll;
    }
}

void Helix_BallController::OnCollisionEnter(const Collision& collision) { Touch(collision.gameObject()); }

void Helix_BallController::FixedUpdate() {
    const Rigidbody* body = _rig.get();
    const float y = GetCurrentPos().y;
    // Falling faster than 0.5 while the height changes by less than 0.0001 between two steps means
    // something blocks the ball. One free step sets the count back to zero.
    const bool held = GameState::state == GameState::State::InGame && body && body->velocity().y < -0.5f &&
                      std::fabs(y - lastHeight_) < 1e-4f;
    lastHeight_ = y;
    heldSteps_ = held ? heldSteps_ + 1 : 0;
    if (heldSteps_ < kHeldSteps || !_sphereC) return;
    heldSteps_ = 0;
    RaycastHit hit;
    // Measured from the ball's centre to 0.05 past its underside: a scaled radius of 0.1 would
    // give a reach of 0.15.
    const float reach = _sphereC->radius * gameObject().transform().lossyScale().y + 0.05f;
    if (Physics::Raycast(GetCurrentPos(), Vec3{0.0f, -1.0f, 0.0f}, reach, hit) && hit.collider &&
        &hit.gameObject() != &gameObject()) {
        Touch(hit.gameObject());
    }
}

void Helix_BallController::Touch(const GameObject& other) {
    // Only a round in play reacts: the first end of a round is the only one.
    if (GameState::state != GameState::State::InGame) return;
    Helix_GameController* round = Helix_GameController::instance;
    const Vec3 at = GetCurrentPos();
    if (other.compareTag("Helix_Normal")) {
        const Helix_RootManager* tower = Helix_RootManager::instance;
        // The index counts from 1 and floors from 0, so index 3 checks floor 2; with no round the
        // top floor is used.
        const int floor = round ? round->_currentLoftIndex - 1 : 0;
        // A floor the ball has already dropped below does not throw it up again.
        if (tower && at.y <= tower->GetCurrentLoftPos(floor).y + Helix_Item::kPassedHeight) return;
        play(AudioName::helixSplash);
        if (Rigidbody* body = _rig.get()) {
            body->drag = kDrag;
            // The speed is set, not added, so the bounce starts at 5 however fast the ball fell.
            body->setVelocity(Vec3{0.0f, kBounceSpeed, 0.0f});
        }
        gameObject().transform().setLocalScale(Vec3{1.0f});
        gameObject().transform().setLocalRotation(math::kIdentity);
        if (round) {
            // This also ends the row of broken floors, so the next one pays the single rate again.
            round->StopMoveCam();
            round->InitBounceEffect(at + Vec3{0.0f, 0.03f, 0.0f});
        }
        if (Helix_ShadowPoolManager* marks = Helix_ShadowPoolManager::instance) {
            marks->InitShadowEffect(Vec3{at.x, other.transform().position().y + 0.01f, at.z});
        }
    } else if (other.compareTag("Helix_Obstacle")) {
        play(AudioName::helixDie);
        Log::debug("---------  Game Over   ------");
        Stop();
        if (round) round->GameOver();
    } else if (other.compareTag("Helix_Bottom")) {
        play(AudioName::helixSplash);
        Log::debug("---------  Pass Level   ------");
        Stop();
        if (round) round->PassLevel();
    }
}
