/*
 * Reverses the sideways velocity of a ball tagged "Player" and keeps the other two parts: x = 4
 * becomes -3.
 */
#include "game/lane/RoadTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

using namespace vt;

void RoadTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    Rigidbody* body = other.attachedRigidbody();
    // Without a body, or with a kinematic one, nothing is changed.
    if (!body || body->isKinematic) return;
    const Vec3 v = body->velocity();
    body->setVelocity(Vec3{v.x * BOUNCE, v.y, v.z});
}
