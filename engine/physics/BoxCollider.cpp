/*
 * Hands the physics world the box's present centre and size, still unscaled.
 */
#include "engine/physics/BoxCollider.h"

namespace vt {

ColliderShape BoxCollider::describeShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center;
    shape.size = size;
    return shape;
}

}  // namespace vt
