#pragma once
// The triangles of one panel, built widget by widget in drawing order, in the panel's own space.
// Consecutive pieces that sample the same texture form one run: a run is one draw call. Pieces are
// clipped to the panel's clip rectangle here on the CPU (any convex shape, with texture coordinates
// and colours cut to match), so clipped and unclipped widgets still batch together.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Vertex.h"

namespace vt {

class Texture;

class UIGeometry {
public:
    struct Run {
        std::shared_ptr<Texture> texture;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    void clear();
    // Where the next pieces go: from the widget's space into the panel's.
    void setTransform(const Mat4& toPanel);
    void setClip(bool enabled, Rect clip = {});
    void setTexture(const std::shared_ptr<Texture>& texture) { texture_ = texture; }

    // An axis-aligned rectangle in the widget's space; `bottom` colours the lower corners, `top` the
    // upper ones.
    void rect(Rect where, Rect uv, Color bottom, Color top);
    void rect(Rect where, Rect uv, Color color) { rect(where, uv, color, color); }
    // A convex polygon in the widget's space, corners in order.
    void polygon(const Vec2* positions, const Vec2* uvs, const Color* colors, std::size_t count);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Run>& runs() const { return runs_; }
    // Pieces handed in since the last clear (a piece clipped away still counts).
    std::size_t pieceCount() const { return pieces_; }

private:
    struct Corner {
        Vec3 position{0.0f};
        Vec2 uv{0.0f};
        Color color;
    };
    void emit(const Corner* corners, std::size_t count);

    Mat4 toPanel_{1.0f};
    bool identity_ = true;
    bool clipping_ = false;
    Rect clip_{};
    std::shared_ptr<Texture> texture_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Run> runs_;
    std::size_t pieces_ = 0;
    std::vector<Corner> scratchA_;
    std::vector<Corner> scratchB_;
};

}  // namespace vt
