#pragma once
// One point where two colliders touch, seen from the collider that receives the callback.
#include "engine/core/Math.h"

namespace vt {

class Collider;

struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};  // unit, pointing from the other collider toward this one
    float separation = 0.0f;         // negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace vt
