#pragma once
// A box of `size` round `center`, scaled with its object.
#include "engine/physics/Collider.h"

namespace vt {

class BoxCollider final : public Collider {
public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};

    ColliderShape describeShape() const override;
};

}  // namespace vt
