/*
 * Copies the capsule's fields into the description that the physics world compares and builds
 * from.
 */
#include "engine/physics/CapsuleCollider.h"

namespace vt {

ColliderShape CapsuleCollider::describeShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center;
    shape.radius = radius;
    shape.height = height;
    shape.direction = direction;
    return shape;
}

}  // namespace vt
