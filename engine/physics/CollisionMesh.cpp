/*
 * Checks a triangle list once, in the constructor, and turns a good one into a Bullet shape the
 * first time it is asked for.
 */
#include "engine/physics/CollisionMesh.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/Log.h"

namespace vt {

CollisionMesh::CollisionMesh(std::vector<Vec3> positions, std::vector<std::uint32_t> indices)
    : positions_(std::move(positions)), indices_(std::move(indices)) {
    // Each early return leaves valid_ false, so bulletShape() gives nullptr; 5 indices, for
    // example, leave 2 over.
    if (indices_.empty() || indices_.size() % 3 != 0) {
        Log::errorf("CollisionMesh: %zu indices do not make whole triangles", indices_.size());
        return;
    }
    for (const std::uint32_t index : indices_) {
        if (index >= positions_.size()) {
            Log::errorf("CollisionMesh: index %u out of range (%zu positions)", index, positions_.size());
            return;
        }
    }
    for (const Vec3& p : positions_) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            Log::error("CollisionMesh: a position is not a finite number");
            return;
        }
    }
    valid_ = true;
}

// Defined here because the header only declares the Bullet types that the unique_ptrs delete.
CollisionMesh::~CollisionMesh() = default;

btBvhTriangleMeshShape* CollisionMesh::bulletShape() const {
    if (!valid_) return nullptr;
    if (!shape_) {
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(triangleCount());
        // Bullet keeps these pointers and copies nothing, so both vectors must stay unchanged
        // while the shape lives. One triangle is 3 × 4 = 12 bytes of indices.
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
        part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(std::uint32_t));
        part.m_numVertices = static_cast<int>(positions_.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(positions_.data());
        part.m_vertexStride = static_cast<int>(sizeof(Vec3));
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        arrays_ = std::make_unique<btTriangleIndexVertexArray>();
        arrays_->addIndexedMesh(part, PHY_INTEGER);
        shape_ = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true);
    }
    return shape_.get();
}

}  // namespace vt
