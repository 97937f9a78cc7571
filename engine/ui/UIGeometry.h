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
    // One corner of a piece in the panel's space.
    struct Corner {
        Vec3 position{0.0f};
        Vec2 uv{0.0f};
        Color color;
    };

    // Where one widget's pieces were last placed in the panel (clipped), and under what: its panel
    // keeps this while the widget stays the same. While the widget sits where it sat (within 1e-4 of
    // the same matrix) under the same clip, or wholly inside both clips, or wholly outside both, that
    // placement is handed in as it stands; one that only slid (and stands whole) is handed in moved.
    // Anything else asks the widget for its pieces again.
    struct Recording {
        struct Piece {
            std::shared_ptr<Texture> texture;
            std::uint32_t first = 0;
            std::uint32_t count = 0;
        };
        std::uint32_t pieceCount = 0;  // the pieces the widget handed in

        // The last placement: its pieces (clipped), their corners and what they were placed under.
        std::vector<Corner> placedCorners;
        std::vector<Piece> placed;
        Mat4 placedTransform{1.0f};
        bool placedClipping = false;
        Rect placedClip{};
        // The pieces' corners before clipping span placedLow..placedHigh.
        Vec2 placedLow{1e30f};
        Vec2 placedHigh{-1e30f};
        bool placedValid = false;

        void clear();
    };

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

    // While `into` is set, where every piece handed in was placed is also kept there (nullptr stops
    // keeping).
    void record(Recording* into);
    // Hands in a widget's kept placement again under the current transform and clip, when it still
    // holds (as it stands, or slid); false when the widget must build its pieces again.
    bool replay(const Recording& kept);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Run>& runs() const { return runs_; }
    // Pieces handed in since the last clear (a piece clipped away still counts).
    std::size_t pieceCount() const { return pieces_; }

private:
    void emit(const Corner* corners, std::size_t count, Vec3 shift = Vec3{0.0f});
    // Emits a piece and keeps it in the placement being made.
    void place(const Corner* corners, std::size_t count);
    void startPlacing(Recording* into);
    bool placementHolds(const Recording& kept) const;
    // True when the widget only moved since its placement (the same turn and scale) and its pieces
    // stand whole before and after; `shift` is how far.
    bool onlyShifted(const Recording& kept, Vec3& shift) const;

    Mat4 toPanel_{1.0f};
    bool identity_ = true;
    bool clipping_ = false;
    Rect clip_{};
    std::shared_ptr<Texture> texture_;
    Recording* placing_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Run> runs_;
    std::size_t pieces_ = 0;
    std::vector<Corner> scratchA_;
    std::vector<Corner> scratchB_;
};

}  // namespace vt
