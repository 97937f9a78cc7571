/*
 * Joins the current physics world on enable and leaves it on disable, or on destruction if still
 * joined then.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace vt {

Collider::~Collider() {
    if (world_) world_->removeCollider(*this);
}

void Collider::OnEnable() {
    world_ = &PhysicsWorld::current();
    world_->addCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->removeCollider(*this);
    world_ = nullptr;
}

}  // namespace vt
