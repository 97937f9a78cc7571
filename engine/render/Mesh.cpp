/*
 * Holds triangle data and answers questions about it lazily. Mutators end in, or start with,
 * changed(), which raises the version and marks the cached bounds and index check stale; bounds()
 * and indicesValid() recompute on their next call and then reuse the result.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"

namespace vt {

void Mesh::changed() {
    ++version_;
    boundsDirty_ = true;
    validityDirty_ = true;
}

// An empty mesh counts as valid: zero is a multiple of three and there is no index to test.
bool Mesh::indicesValid() const {
    if (!validityDirty_) return valid_;
    validityDirty_ = false;
    valid_ = indices_.size() % 3 == 0;
    if (!valid_) {
        Log::errorf("Mesh \"%s\": %zu indices do not make whole triangles; not drawn", name_.c_str(), indices_.size());
        return valid_;
    }
    for (const std::uint32_t index : indices_) {
        if (index >= vertices_.size()) {
            Log::errorf("Mesh \"%s\": index %u past its %zu vertices; not drawn", name_.c_str(), index, vertices_.size());
            valid_ = false;
            break;
        }
    }
    return valid_;
}

void Mesh::setVertices(std::vector<Vertex> vertices) {
    vertices_ = std::move(vertices);
    changed();
}

void Mesh::setIndices(std::vector<std::uint32_t> indices) {
    indices_ = std::move(indices);
    changed();
}

// The change is counted when the reference is handed out, not when it is written through. Writes
// made after a later bounds() or indicesValid() call need a fresh call here, or the caches stay
// stale.
std::vector<Vertex>& Mesh::editVertices() {
    changed();
    return vertices_;
}

std::vector<std::uint32_t>& Mesh::editIndices() {
    changed();
    return indices_;
}

void Mesh::clear() {
    vertices_.clear();
    indices_.clear();
    changed();
}

void Mesh::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.insert(indices_.end(), {a, b, c});
    changed();
}

void Mesh::addQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // Taken before the insert, so it names the first new vertex: with 4 vertices present the
    // indices are 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c, d});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    changed();
}

void Mesh::setColor(Color color) {
    for (Vertex& v : vertices_) v.color = color;
    changed();
}

void Mesh::recalculateNormals() {
    std::vector<Vec3> sums(vertices_.size(), Vec3{0.0f});
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const std::uint32_t ia = indices_[i], ib = indices_[i + 1], ic = indices_[i + 2];
        // Normals may be asked for before the indices are valid, so a triangle with a bad index is
        // skipped.
        if (ia >= vertices_.size() || ib >= vertices_.size() || ic >= vertices_.size()) continue;
        // Front faces wind counter-clockwise seen from outside; in this left-handed world that puts
        // the cross product of their edges inwards, so the outward normal is its reverse.
        const Vec3 n = -glm::cross(vertices_[ib].position - vertices_[ia].position,
                                   vertices_[ic].position - vertices_[ia].position);
        // The cross product's length is twice the triangle's area, so larger faces pull a shared
        // normal further.
        sums[ia] += n;
        sums[ib] += n;
        sums[ic] += n;
    }
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const float len = glm::length(sums[i]);
        // A vertex with no usable face keeps its old normal, which also avoids dividing by zero.
        if (len > 1e-12f) vertices_[i].normal = sums[i] / len;
    }
    changed();
}

const Bounds& Mesh::bounds() const {
    if (!boundsDirty_) return bounds_;
    boundsDirty_ = false;
    if (vertices_.empty()) {
        bounds_ = {};
        return bounds_;
    }
    // Starting from inverted extremes lets the first vertex set both corners.
    Vec3 lo{std::numeric_limits<float>::max()};
    Vec3 hi{std::numeric_limits<float>::lowest()};
    for (const Vertex& v : vertices_) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
    return bounds_;
}

std::shared_ptr<Mesh> Mesh::clone() const {
    // The copy starts with version 1, stale caches and no backend data of its own.
    auto copy = std::make_shared<Mesh>(name_);
    copy->vertices_ = vertices_;
    copy->indices_ = indices_;
    copy->dynamic = dynamic;
    return copy;
}

}  // namespace vt
