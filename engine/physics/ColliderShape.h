#pragma once
// What a collider asks the physics world to build, in its own object's space and before scaling.
// Colliders describe themselves with it each step, so their plain fields can change at any time.
#include "engine/core/Math.h"

namespace vt {

class CollisionMesh;

struct ColliderShape {
    enum class Kind : unsigned char { Sphere, Box, Capsule, Mesh };
    Kind kind = Kind::Sphere;
    Vec3 center{0.0f};
    Vec3 size{0.0f};       // box: full size
    float radius = 0.0f;   // sphere, capsule
    float height = 0.0f;   // capsule: total height, caps included
    int direction = 1;     // capsule: axis 0 x, 1 y, 2 z
    const CollisionMesh* mesh = nullptr;
    bool operator==(const ColliderShape&) const = default;
};

}  // namespace vt
