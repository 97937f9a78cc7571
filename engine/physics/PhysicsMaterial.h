#pragma once
// Surface of a collider. Two touching surfaces use the average of their friction and of their
// bounciness.
namespace vt {

struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;  // 0: no bounce, 1: keeps all of the speed along the contact normal
    bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace vt
