#pragma once
// A triangle mesh for MeshColliders: positions and three indices per triangle. Many colliders may
// share one mesh (every ring segment of a kind, say); its search tree is built once, on first use.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace vt {

class CollisionMesh {
public:
    // A bad mesh (no triangle, an index out of range, a count not a multiple of 3, a position that
    // is not finite) is logged and collides with nothing.
    CollisionMesh(std::vector<Vec3> positions, std::vector<std::uint32_t> indices);
    ~CollisionMesh();
    CollisionMesh(const CollisionMesh&) = delete;
    CollisionMesh& operator=(const CollisionMesh&) = delete;

    const std::vector<Vec3>& positions() const { return positions_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    bool valid() const { return valid_; }

    // The unscaled Bullet shape, built on first use; nullptr for a bad mesh.
    btBvhTriangleMeshShape* bulletShape() const;

private:
    std::vector<Vec3> positions_;
    std::vector<std::uint32_t> indices_;
    bool valid_ = false;
    mutable std::unique_ptr<btTriangleIndexVertexArray> arrays_;
    mutable std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace vt
