#pragma once
// A triangle mesh, for static or kinematic scenery (the lane, the tower's ring segments). A mesh
// cannot be part of a body that moves by itself: under a dynamic Rigidbody it is left out (logged).
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace vt {

class MeshCollider final : public Collider {
public:
    std::shared_ptr<const CollisionMesh> mesh;

    // A mesh of its own from positions and three indices per triangle.
    void setMesh(std::vector<Vec3> positions, std::vector<std::uint32_t> indices);

    ColliderShape describeShape() const override;
};

}  // namespace vt
