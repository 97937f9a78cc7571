/*
 * Builds one panel's vertex and index lists from convex pieces. The caller sets transform, clip
 * and texture, which stay in force until changed, then adds pieces. polygon() moves the corners
 * into panel space and cuts them to the clip rectangle; emit() appends what remains to the current
 * run or opens a new one. clear() comes first in a rebuild.
 */
#include "engine/ui/UIGeometry.h"

namespace vt {
namespace {

Color lerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void UIGeometry::clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    pieces_ = 0;
    texture_ = nullptr;
    clipping_ = false;
    setTransform(Mat4(1.0f));
}

void UIGeometry::setTransform(const Mat4& toPanel) {
    toPanel_ = toPanel;
    // Compared exactly: even a tiny difference takes the matrix path, so the shortcut cannot shift
    // a corner.
    identity_ = toPanel == Mat4(1.0f);
}

void UIGeometry::setClip(bool enabled, Rect clip) {
    clipping_ = enabled;
    clip_ = clip;
}

void UIGeometry::rect(Rect where, Rect uv, Color bottom, Color top) {
    // Empty or flipped rectangles are dropped before they count as pieces.
    if (where.width <= 0.0f || where.height <= 0.0f) return;
    const Vec2 p[4] = {{where.x, where.y},
                       {where.x + where.width, where.y},
                       {where.x + where.width, where.y + where.height},
                       {where.x, where.y + where.height}};
    const Vec2 t[4] = {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    const Color c[4] = {bottom, bottom, top, top};
    polygon(p, t, c, 4);
}

void UIGeometry::polygon(const Vec2* positions, const Vec2* uvs, const Color* colors, std::size_t count) {
    if (count < 3) return;
    ++pieces_;
    scratchA_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        Corner c;
        c.position = identity_ ? Vec3(positions[i], 0.0f) : Vec3(toPanel_ * Vec4(positions[i], 0.0f, 1.0f));
        c.uv = uvs[i];
        c.color = colors[i];
        scratchA_.push_back(c);
    }
    if (!clipping_) {
        emit(scratchA_.data(), scratchA_.size());
        return;
    }
    // Sutherland-Hodgman against the four sides of the clip rectangle.
    const float bounds[4] = {clip_.x, clip_.x + clip_.width, clip_.y, clip_.y + clip_.height};
    // Each pass cuts against one side and feeds its result to the next. The corners are already in
    // panel space, so a rotated widget can gain corners here.
    for (int side = 0; side < 4 && !scratchA_.empty(); ++side) {
        const int axis = side < 2 ? 0 : 1;
        const bool keepAbove = side % 2 == 0;  // x >= left, x <= right, y >= bottom, y <= top
        const float edge = bounds[side];
        auto inside = [&](const Corner& c) { return keepAbove ? c.position[axis] >= edge : c.position[axis] <= edge; };
        scratchB_.clear();
        for (std::size_t i = 0; i < scratchA_.size(); ++i) {
            const Corner& a = scratchA_[i];
            // The modulo closes the shape, pairing the last corner with the first.
            const Corner& b = scratchA_[(i + 1) % scratchA_.size()];
            const bool ina = inside(a);
            const bool inb = inside(b);
            if (ina) scratchB_.push_back(a);
            if (ina != inb) {
                // The two ends lie on opposite sides of the edge, so the divisor is not zero. With
                // the right edge at 10, a at 4 and b at 16, t is 0.5 and the new corner sits at
                // 10.
                const float t = (edge - a.position[axis]) / (b.position[axis] - a.position[axis]);
                Corner m;
                m.position = a.position + (b.position - a.position) * t;
                m.uv = a.uv + (b.uv - a.uv) * t;
                m.color = lerpColor(a.color, b.color, t);
                scratchB_.push_back(m);
            }
        }
        scratchA_.swap(scratchB_);
    }
    // Fewer than three corners enclose no area.
    if (scratchA_.size() >= 3) emit(scratchA_.data(), scratchA_.size());
}

void UIGeometry::emit(const Corner* corners, std::size_t count) {
    // Compares with the last run alone: textures A, B, A make three runs, because merging the two
    // A runs would change the drawing order.
    if (runs_.empty() || runs_.back().texture.get() != texture_.get()) {
        Run run;
        run.texture = texture_;
        run.firstVertex = static_cast<std::uint32_t>(vertices_.size());
        run.firstIndex = static_cast<std::uint32_t>(indices_.size());
        runs_.push_back(run);
    }
    Run& run = runs_.back();
    const auto base = static_cast<std::uint32_t>(vertices_.size() - run.firstVertex);
    for (std::size_t i = 0; i < count; ++i) {
        Vertex v;
        v.position = corners[i].position;
        v.normal = Vec3{0.0f, 0.0f, -1.0f};
        v.uv = corners[i].uv;
        v.color = corners[i].color;
        vertices_.push_back(v);
    }
    // A fan; indices count from the run's first vertex, since each run becomes a mesh of its own.
    for (std::size_t i = 1; i + 1 < count; ++i) {
        // Four corners with base 4 give 4, 5, 6 and 4, 6, 7.
        indices_.push_back(base);
        indices_.push_back(base + static_cast<std::uint32_t>(i));
        indices_.push_back(base + static_cast<std::uint32_t>(i + 1));
    }
    run.vertexCount = static_cast<std::uint32_t>(vertices_.size() - run.firstVertex);
    run.indexCount = static_cast<std::uint32_t>(indices_.size() - run.firstIndex);
}

}  // namespace vt
