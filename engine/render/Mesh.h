#pragma once
// Triangles on the CPU: vertices, three indices per triangle, bounds in local space and a version that
// grows with every change, so a backend uploads only what changed. Meshes are shared between
// renderers through shared_ptr; a mesh rebuilt every frame (UI batches, trails) keeps its capacity.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/GpuData.h"
#include "engine/render/Vertex.h"

namespace vt {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t vertexCount() const { return vertices_.size(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    bool empty() const { return indices_.empty(); }

    void setVertices(std::vector<Vertex> vertices);
    void setIndices(std::vector<std::uint32_t> indices);
    // Direct access for rebuilding in place; each call counts as a change.
    std::vector<Vertex>& editVertices();
    std::vector<std::uint32_t>& editIndices();
    // Empties the mesh, keeping its memory for the next rebuild.
    void clear();

    // Appends a triangle of existing vertices.
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Appends a quad of four new vertices (in order around the quad) as two triangles a-b-c, a-c-d.
    void addQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);

    // Tints every vertex.
    void setColor(Color color);
    // Normals from the triangles, each vertex the average of the faces that share it.
    void recalculateNormals();

    // Local-space box around the vertices, recomputed after a change.
    const Bounds& bounds() const;
    // True when every index names a vertex and they come in threes; checked once per change, an
    // invalid mesh logged then. Renderers draw only valid meshes.
    bool indicesValid() const;

    std::uint64_t version() const { return version_; }
    // Marks the mesh as rebuilt often, so backends stream it instead of keeping it resident.
    bool dynamic = false;

    std::shared_ptr<Mesh> clone() const;

    // Backend-owned data kept with the mesh (see GpuData).
    GpuData* gpuData() const { return gpu_.get(); }
    void setGpuData(std::unique_ptr<GpuData> data) const { gpu_ = std::move(data); }

private:
    void changed();

    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::uint64_t version_ = 1;
    mutable Bounds bounds_{};
    mutable bool boundsDirty_ = true;
    mutable bool validityDirty_ = true;
    mutable bool valid_ = true;
    mutable std::unique_ptr<GpuData> gpu_;
};

}  // namespace vt
