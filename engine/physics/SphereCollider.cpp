/*
 * Describes the sphere by its own unscaled fields; ShapeFactory applies the scale when it builds.
 */
#include "engine/physics/SphereCollider.h"

namespace vt {

ColliderShape SphereCollider::describeShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

}  // namespace vt
