#pragma once
// A capsule along one axis of its object: `height` is end to end, caps included.
#include "engine/physics/Collider.h"

namespace vt {

class CapsuleCollider final : public Collider {
public:
    Vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;  // caps included
    int direction = 1;    // axis 0 x, 1 y, 2 z

    ColliderShape describeShape() const override;
};

}  // namespace vt
