#pragma once
// Internal to the physics module: one Bullet object and what it mirrors. A Rigidbody has one for
// itself and the colliders attached to it; a collider of its own (static scenery, a trigger, a mesh
// below a kinematic body) has one alone.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace vt {

class Collider;
class CollisionMesh;
class Rigidbody;
class Transform;

enum class BodyKind : unsigned char { Dynamic, Kinematic, Static };

struct BodyState {
    // Where a collider of a compound body sits relative to the body.
    struct Child {
        std::uint64_t seenVersion = 0;
        Vec3 scale{1.0f};
        btTransform local = btTransform::getIdentity();
    };

    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;  // compound only
    std::shared_ptr<const CollisionMesh> mesh;                    // kept alive while its shape is in use
    std::vector<Collider*> colliders;                             // compound: by child index
    std::vector<Child> children;                                  // compound: beside colliders

    Rigidbody* rigidbody = nullptr;  // the body of this Rigidbody
    Collider* standalone = nullptr;  // or a collider on its own
    Rigidbody* ownerBody = nullptr;  // the Rigidbody a standalone collider sits below, if any
    Transform* transform = nullptr;  // what it follows (or writes, when dynamic)
    std::uint64_t seenVersion = 0;

    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    bool compound = false;
    bool placeholder = false;  // a Rigidbody without colliders: it moves but touches nothing
    bool inWorld = false;
    bool dirty = true;         // shape, mass or flags to rebuild before the next step
    bool listedDirty = false;
    int group = 0;
    int mask = 0;
    Vec3 scale{1.0f};   // lossy scale the single shape was built for
    Vec3 offset{0.0f};  // standalone: the collider's centre, scaled, in its own frame

    // Rigidbody settings as last applied.
    float appliedMass = 0.0f;
    bool appliedKinematic = false;
    bool appliedGravity = true;
    std::uint8_t appliedConstraints = 0;
    bool appliedContinuous = false;
    float linearKeep = 1.0f;   // 1 / (1 + drag × step)
    float angularKeep = 1.0f;
    float maxAngularVelocity = 7.0f;

    float innerRadius = 0.0f;  // half the thinnest extent of its shapes
    float ccdThreshold = 0.0f;
    Vec3 velocityBeforeStep{0.0f};
    btVector3 stepStart{0.0f, 0.0f, 0.0f};
    std::size_t index = 0;  // place in the world's list

    Collider* colliderFor(int childIndex) const {
        if (compound && childIndex >= 0 && static_cast<std::size_t>(childIndex) < colliders.size()) {
            return colliders[static_cast<std::size_t>(childIndex)];
        }
        return colliders.empty() ? nullptr : colliders.front();
    }
    bool moves() const { return kind != BodyKind::Static; }
};

}  // namespace vt
