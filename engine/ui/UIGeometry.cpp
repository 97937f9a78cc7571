/*
 * Turns the shapes widgets hand in into vertices, indices and texture runs in the panel's space. A
 * shape goes from rect to polygon, where it is transformed and clipped, then through place to
 * emit, which appends it to the current run. The transform, clip and texture set beforehand apply
 * to what follows, so drawing order is call order. While a recording is set, place also keeps the
 * clipped result, and replay can later feed that straight to emit without asking the widget again.
 */
#include "engine/ui/UIGeometry.h"

#include <cmath>

namespace vt {
namespace {

Color lerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool sameMatrix(const Mat4& a, const Mat4& b) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (std::abs(a[c][r] - b[c][r]) > 1e-4f) return false;
        }
    }
    return true;
}

bool sameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Touching an edge counts as inside here, while outside below needs a real gap, so a box is never
// taken as clipped away while it still touches the rectangle.
bool inside(Vec2 lo, Vec2 hi, const Rect& r) {
    return lo.x >= r.x && hi.x <= r.x + r.width && lo.y >= r.y && hi.y <= r.y + r.height;
}

bool outside(Vec2 lo, Vec2 hi, const Rect& r) {
    return hi.x < r.x || lo.x > r.x + r.width || hi.y < r.y || lo.y > r.y + r.height;
}

}  // namespace

void UIGeometry::Recording::clear() {
    pieceCount = 0;
    placedCorners.clear();
    placed.clear();
    placedValid = false;
}

// Takes down the transform and clip in force now, so both must be set before recording starts and
// stay put until it ends. The bounds start inverted so that the first piece's corners replace
// them.
void UIGeometry::startPlacing(Recording* into) {
    placing_ = into;
    if (!into) return;
    into->placedCorners.clear();
    into->placed.clear();
    into->placedTransform = toPanel_;
    into->placedClipping = clipping_;
    into->placedClip = clip_;
    into->placedLow = Vec2{1e30f};
    into->placedHigh = Vec2{-1e30f};
    into->placedValid = true;
}

void UIGeometry::record(Recording* into) {
    if (into) into->pieceCount = 0;
    startPlacing(into);
}

// Under an unchanged matrix the clipped corners can be reused if the clip cuts them the same way.
// Bounds of 10 to 40 stand whole in a clip of 0 to 100 and also in one of 0 to 60, so that change
// of clip costs nothing. With no pieces there is nothing a clip could alter.
bool UIGeometry::placementHolds(const Recording& kept) const {
    if (!kept.placedValid || !sameMatrix(toPanel_, kept.placedTransform)) return false;
    if (!clipping_ && !kept.placedClipping) return true;
    if (clipping_ && kept.placedClipping && sameRect(clip_, kept.placedClip)) return true;
    if (kept.pieceCount == 0) return true;
    // The pieces stood whole before and would now, or were wholly clipped away and would be now.
    const Vec2 lo = kept.placedLow;
    const Vec2 hi = kept.placedHigh;
    const bool wholeBefore = !kept.placedClipping || inside(lo, hi, kept.placedClip);
    const bool wholeNow = !clipping_ || inside(lo, hi, clip_);
    if (wholeBefore && wholeNow) return true;
    return kept.placedClipping && clipping_ && outside(lo, hi, kept.placedClip) && outside(lo, hi, clip_);
}

bool UIGeometry::onlyShifted(const Recording& kept, Vec3& shift) const {
    if (!kept.placedValid || kept.pieceCount == 0) return false;
    // The first three columns hold turn and scale and must match exactly; the fourth holds the
    // translation. If its x goes from 5 to 25, the shift is 20 and bounds of 10 to 40 are tested
    // against the new clip as 30 to 60.
    for (int c = 0; c < 3; ++c) {
        if (toPanel_[c] != kept.placedTransform[c]) return false;
    }
    shift = Vec3(toPanel_[3] - kept.placedTransform[3]);
    const Vec2 lo = kept.placedLow + Vec2(shift);
    const Vec2 hi = kept.placedHigh + Vec2(shift);
    const bool wholeBefore = !kept.placedClipping || inside(kept.placedLow, kept.placedHigh, kept.placedClip);
    const bool wholeNow = !clipping_ || inside(lo, hi, clip_);
    return wholeBefore && wholeNow;
}

// Tries the cheapest reuse first: as it stands, then slid, then carried through a matrix. Nothing
// is emitted or counted before a path is certain to succeed, so after false the caller can fill
// the widget afresh without doubled pieces.
bool UIGeometry::replay(const Recording& kept) {
    if (placementHolds(kept)) {
        pieces_ += kept.pieceCount;
        for (const Recording::Piece& piece : kept.placed) {
            texture_ = piece.texture;
            emit(kept.placedCorners.data() + piece.first, piece.count);
        }
        return true;
    }
    // Only moved, not turned or scaled, and whole before and after: the placement slides along.
    if (Vec3 shift{0.0f}; onlyShifted(kept, shift)) {
        pieces_ += kept.pieceCount;
        for (const Recording::Piece& piece : kept.placed) {
            texture_ = piece.texture;
            emit(kept.placedCorners.data() + piece.first, piece.count, shift);
        }
        return true;
    }
    // Turned or scaled as a whole (a wheel spinning, a box shaking), whole before and after: the
    // placement is carried along by the change of matrix.
    if (!kept.placedValid || kept.pieceCount == 0) return false;
    // Corners cut away by the old clip are gone from the placement, so a cut one can't be carried
    // to a new place.
    if (kept.placedClipping && !inside(kept.placedLow, kept.placedHigh, kept.placedClip)) return false;
    // Placed squashed flat (scaled to nothing), a placement says nothing of the widget's shape.
    if (std::abs(glm::determinant(glm::mat3(kept.placedTransform))) < 1e-6f) return false;
    // Undoes the old placement, then applies the new one. A corner placed at 4 under a scale of 2
    // goes back to 2 and comes out at 6 under a scale of 3.
    const Mat4 change = toPanel_ * glm::inverse(kept.placedTransform);
    if (clipping_) {
        Vec2 lo{1e30f};
        Vec2 hi{-1e30f};
        // All four corners are needed because a turn can make any of them the outermost. A box
        // from -1 to 1 turned by 45 degrees has its low and high corners on one axis and the other
        // two on the other.
        for (const Vec2 c : {kept.placedLow, kept.placedHigh, Vec2{kept.placedLow.x, kept.placedHigh.y}, Vec2{kept.placedHigh.x, kept.placedLow.y}}) {
            const Vec2 q = Vec2(change * Vec4(c, 0.0f, 1.0f));
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
        if (!inside(lo, hi, clip_)) return false;
    }
    pieces_ += kept.pieceCount;
    for (const Recording::Piece& piece : kept.placed) {
        texture_ = piece.texture;
        // The recording is const and must keep its old corners to match its stored transform, so
        // the change is applied to a copy.
        scratchA_.assign(kept.placedCorners.begin() + piece.first, kept.placedCorners.begin() + piece.first + piece.count);
        for (Corner& c : scratchA_) c.position = Vec3(change * Vec4(c.position, 1.0f));
        emit(scratchA_.data(), scratchA_.size());
    }
    return true;
}

void UIGeometry::place(const Corner* corners, std::size_t count) {
    emit(corners, count);
    if (!placing_) return;
    Recording& r = *placing_;
    // The piece is kept as an offset, not a pointer, because placedCorners may move in memory as
    // it grows.
    r.placed.push_back(Recording::Piece{texture_, static_cast<std::uint32_t>(r.placedCorners.size()), static_cast<std::uint32_t>(count)});
    r.placedCorners.insert(r.placedCorners.end(), corners, corners + count);
}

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
    // An exact identity lets polygon skip the matrix multiplication for its corners.
    identity_ = toPanel == Mat4(1.0f);
}

void UIGeometry::setClip(bool enabled, Rect clip) {
    clipping_ = enabled;
    clip_ = clip;
}

// Corners run from lower left to lower right, upper right and upper left, with uvs and colours in
// the same order. A rectangle without area is dropped before it counts as a piece.
void UIGeometry::rect(Rect where, Rect uv, Color bottom, Color top) {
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
    // Counted before clipping, so a recording with pieces but no placed corners means the widget
    // was clipped away, not that it drew nothing.
    ++pieces_;
    if (placing_) ++placing_->pieceCount;
    scratchA_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        Corner c;
        c.position = identity_ ? Vec3(positions[i], 0.0f) : Vec3(toPanel_ * Vec4(positions[i], 0.0f, 1.0f));
        c.uv = uvs[i];
        c.color = colors[i];
        scratchA_.push_back(c);
    }
    Vec2 lo{scratchA_[0].position};
    Vec2 hi{lo};
    for (const Corner& c : scratchA_) {
        lo = glm::min(lo, Vec2{c.position});
        hi = glm::max(hi, Vec2{c.position});
    }
    // The bounds are widened before the clip cuts anything; the replay tests need the full extent
    // to tell whole pieces from cut ones.
    if (placing_) {
        placing_->placedLow = glm::min(placing_->placedLow, lo);
        placing_->placedHigh = glm::max(placing_->placedHigh, hi);
    }
    if (!clipping_) {
        place(scratchA_.data(), scratchA_.size());
        return;
    }
    // Sutherland-Hodgman against the four sides of the clip rectangle. A piece wholly inside comes
    // out as it went in, and one wholly beyond a side comes out empty, so those skip the cutting.
    const float bounds[4] = {clip_.x, clip_.x + clip_.width, clip_.y, clip_.y + clip_.height};
    if (lo.x >= bounds[0] && hi.x <= bounds[1] && lo.y >= bounds[2] && hi.y <= bounds[3]) {
        place(scratchA_.data(), scratchA_.size());
        return;
    }
    if (hi.x < bounds[0] || lo.x > bounds[1] || hi.y < bounds[2] || lo.y > bounds[3]) return;
    // Each pass cuts against one side and feeds its result to the next through the swap. An edge
    // that crosses the side gains a corner at the crossing.
    for (int side = 0; side < 4 && !scratchA_.empty(); ++side) {
        const int axis = side < 2 ? 0 : 1;
        const bool keepAbove = side % 2 == 0;  // x >= left, x <= right, y >= bottom, y <= top
        const float edge = bounds[side];
        auto inside = [&](const Corner& c) { return keepAbove ? c.position[axis] >= edge : c.position[axis] <= edge; };
        scratchB_.clear();
        for (std::size_t i = 0; i < scratchA_.size(); ++i) {
            const Corner& a = scratchA_[i];
            const Corner& b = scratchA_[(i + 1) % scratchA_.size()];
            const bool ina = inside(a);
            const bool inb = inside(b);
            if (ina) scratchB_.push_back(a);
            if (ina != inb) {
                // The divisor can't be zero, since one end is inside and the other is not. With
                // the edge at 100, a at 80 and b at 120, t is 0.5, and uv and colour are taken
                // halfway too.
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
    if (scratchA_.size() >= 3) place(scratchA_.data(), scratchA_.size());
}

void UIGeometry::emit(const Corner* corners, std::size_t count, Vec3 shift) {
    // Only the last run is looked at, because joining an earlier one would change the drawing
    // order. Textures A, B, A make three runs.
    if (runs_.empty() || runs_.back().texture.get() != texture_.get()) {
        Run run;
        run.texture = texture_;
        run.firstVertex = static_cast<std::uint32_t>(vertices_.size());
        run.firstIndex = static_cast<std::uint32_t>(indices_.size());
        runs_.push_back(run);
    }
    // Taken after the push_back above, which may move the runs in memory.
    Run& run = runs_.back();
    const auto base = static_cast<std::uint32_t>(vertices_.size() - run.firstVertex);
    for (std::size_t i = 0; i < count; ++i) {
        Vertex v;
        v.position = corners[i].position + shift;
        v.normal = Vec3{0.0f, 0.0f, -1.0f};
        v.uv = corners[i].uv;
        v.color = corners[i].color;
        vertices_.push_back(v);
    }
    // A fan; indices count from the run's first vertex, since each run becomes a mesh of its own.
    for (std::size_t i = 1; i + 1 < count; ++i) {
        // For the second quad of a run base is 4, which gives the triangles 4, 5, 6 and 4, 6, 7.
        indices_.push_back(base);
        indices_.push_back(base + static_cast<std::uint32_t>(i));
        indices_.push_back(base + static_cast<std::uint32_t>(i + 1));
    }
    run.vertexCount = static_cast<std::uint32_t>(vertices_.size() - run.firstVertex);
    run.indexCount = static_cast<std::uint32_t>(indices_.size() - run.firstIndex);
}

}  // namespace vt
