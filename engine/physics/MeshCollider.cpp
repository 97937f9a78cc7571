/*
 * Makes a fresh mesh from raw triangles and describes it by plain pointer, so the description
 * itself keeps no mesh alive.
 */
#include "engine/physics/MeshCollider.h"

namespace vt {

void MeshCollider::setMesh(std::vector<Vec3> positions, std::vector<std::uint32_t> indices) {
    mesh = std::make_shared<const CollisionMesh>(std::move(positions), std::move(indices));
}

ColliderShape MeshCollider::describeShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.mesh = mesh.get();
    return shape;
}

}  // namespace vt
