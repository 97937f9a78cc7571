/*
 * Sends reads and changes of motion to the live Bullet body when it simulates as the fields say,
 * and otherwise to values kept here for the world to apply. The continuous force modes pile up
 * until the next step, while Impulse and VelocityChange act on the velocity at once when a body is
 * there. Enabling registers with the current world; disabling or destruction takes the
 * registration back.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace vt {
namespace {

// Stands in for smaller masses: an impulse of 1 on a mass of 0 gives a speed of 1e7, not a
// division by zero.
constexpr float kMinimumMass = 1e-7f;

// The Bullet body while it simulates as what the fields say (not between a switch of isKinematic
// and the next step, when the fields lead).
btRigidBody* simulated(const BodyState* state, bool kinematic) {
    if (!state || !state->body || !state->inWorld) return nullptr;
    // Kinds must agree: a Dynamic body asked for as kinematic gives true != true, so nullptr, and
    // the caller falls back to the fields.
    return (state->kind == BodyKind::Dynamic) != kinematic ? state->body.get() : nullptr;
}

}  // namespace

Rigidbody::~Rigidbody() {
    // OnDisable clears world_, so a body disabled first is not removed twice.
    if (world_) world_->removeRigidbody(*this);
}

void Rigidbody::OnEnable() {
    world_ = &PhysicsWorld::current();
    world_->addRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->removeRigidbody(*this);
    world_ = nullptr;
    // A body that comes back (a pooled ball) starts at rest.
    velocity_ = angularVelocity_ = pendingTorqueImpulse_ = Vec3{0.0f};
    pendingForce_ = pendingTorque_ = pendingAngularAcceleration_ = Vec3{0.0f};
    sleepRequested_ = false;
}

Vec3 Rigidbody::linearFactor() const {
    return {hasAny(constraints, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            hasAny(constraints, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            hasAny(constraints, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

Vec3 Rigidbody::angularFactor() const {
    return {hasAny(constraints, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            hasAny(constraints, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            hasAny(constraints, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

Vec3 Rigidbody::velocity() const {
    if (const btRigidBody* body = simulated(state_, isKinematic)) return toVec3(body->getLinearVelocity());
    return isKinematic ? Vec3{0.0f} : velocity_;
}

void Rigidbody::setVelocity(Vec3 velocity) {
    if (isKinematic) return;
    velocity *= linearFactor();
    if (btRigidBody* body = simulated(state_, false)) {
        body->setLinearVelocity(toBt(velocity));
        // A sleeping body is not moved by Bullet, so the new velocity would do nothing until
        // something woke it.
        body->activate(true);
    } else {
        velocity_ = velocity;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (const btRigidBody* body = simulated(state_, isKinematic)) return toVec3(body->getAngularVelocity());
    return isKinematic ? Vec3{0.0f} : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 angularVelocity) {
    if (isKinematic) return;
    angularVelocity *= angularFactor();
    if (btRigidBody* body = simulated(state_, false)) {
        body->setAngularVelocity(toBt(angularVelocity));
        body->activate(true);
    } else {
        angularVelocity_ = angularVelocity;
    }
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; return;
        // Becomes a force with the mass at the time of the call: 3 m/s² on 2 kg adds 6 N.
        case ForceMode::Acceleration: pendingForce_ += force * std::max(mass, kMinimumMass); return;
        case ForceMode::Impulse: setVelocity(velocity() + force / std::max(mass, kMinimumMass)); return;
        case ForceMode::VelocityChange: setVelocity(velocity() + force); return;
    }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force: pendingTorque_ += torque; return;
        // Kept apart from the torques because turning it into one takes the inertia, which is not
        // known here.
        case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; return;
        case ForceMode::Impulse:
            if (btRigidBody* body = simulated(state_, false)) {
                body->applyTorqueImpulse(toBt(torque));
                body->activate(true);
            } else {
                pendingTorqueImpulse_ += torque;
            }
            return;
        case ForceMode::VelocityChange: setAngularVelocity(angularVelocity() + torque); return;
    }
}

bool Rigidbody::isSleeping() const {
    const btRigidBody* body = simulated(state_, isKinematic);
    // With no matching body the answer is false, so a body still waiting to be made counts as
    // awake.
    return body && !body->isActive();
}

// Only noted here; WakeUp before the world acts on it withdraws it.
void Rigidbody::Sleep() { sleepRequested_ = true; }

void Rigidbody::WakeUp() {
    sleepRequested_ = false;
    if (btRigidBody* body = simulated(state_, isKinematic)) body->activate(true);
}

}  // namespace vt
