#pragma once
// Base of the colliders. A collider under a Rigidbody (on its object or below it) is part of that
// body; one without is static, and turns kinematic the first time its transform moves, so moving
// scenery (a turning tower, a sliding box) pushes what it touches. A trigger reports overlaps
// instead of colliding. The plain fields may change at any time; the world picks them up before
// the next step or query.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsMaterial.h"

namespace vt {

class Behaviour;
class PhysicsWorld;
class Rigidbody;
struct BodyState;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    PhysicsMaterial material{};

    // The body this collider belongs to, if any (also for a trigger below a body).
    Rigidbody* attachedRigidbody() const { return rigidbody_; }
    // True while the collider takes part in the simulation.
    bool inWorld() const { return session_ != 0; }

    // The shape to build, unscaled, in this object's space.
    virtual ColliderShape describeShape() const = 0;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    PhysicsWorld* world_ = nullptr;
    BodyState* body_ = nullptr;      // the Bullet object it is part of
    Rigidbody* rigidbody_ = nullptr;
    std::uint32_t session_ = 0;      // new each time it joins the world; 0 while out
    std::size_t worldIndex_ = 0;
    bool needsPlacement_ = false;
    bool excluded_ = false;          // not simulated (a mesh on a moving body), logged once
    ColliderShape appliedShape_{};
    PhysicsMaterial appliedMaterial_{};
    bool appliedTrigger_ = false;
    // The behaviours told of its contacts (its object's, then its body's if that is another object),
    // found again whenever the components of either change.
    std::uint64_t listenerStamp_ = 0;
    std::uint64_t listenerStep_ = 0;
    std::vector<Behaviour*> listeners_;
};

}  // namespace vt
