/*
 * Reads the post's side from its object name at wake-up, then pushes a ball tagged Player by 2
 * along x, negative for the left post.
 */
#include "game/lane/CylinderCollisionStay.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

using namespace vt;

void CylinderCollisionStay::Awake() { left = gameObject().name() == "Cylinder_left"; }

void CylinderCollisionStay::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject().compareTag("Player") || !collision.rigidbody) return;
    collision.rigidbody->AddForce(Vec3{left ? -PUSH : PUSH, 0.0f, 0.0f});
}
