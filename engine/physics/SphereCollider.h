#pragma once
// A sphere round `center`; its radius grows with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace vt {

class SphereCollider final : public Collider {
public:
    Vec3 center{0.0f};
    float radius = 0.5f;

    ColliderShape describeShape() const override;
};

}  // namespace vt
