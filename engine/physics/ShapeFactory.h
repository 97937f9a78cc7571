#pragma once
// Internal to the physics module: Bullet shapes from what colliders describe, at a given scale.
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

class btCollisionShape;

namespace vt {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;  // nullptr when nothing can be built (logged)
    float innerRadius = 0.0f;                 // half its thinnest extent
};

class ShapeFactory {
public:
    // The shape round its own origin (the collider's centre is placed by the caller).
    static BuiltShape build(const ColliderShape& desc, Vec3 scale);
    static bool convex(const ColliderShape& desc) { return desc.kind != ColliderShape::Kind::Mesh; }
};

}  // namespace vt
