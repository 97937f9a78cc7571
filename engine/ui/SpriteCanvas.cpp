/*
 * Paints shapes into a byte buffer by measuring how far each pixel centre lies from the shape's
 * edge. The fill and stroke methods supply a distance function and bounds to fillDistance(), which
 * turns distance into coverage and calls blend(); the two gradients call blend() directly. Points
 * outside the picture are ignored by setPixel(), so shapes may hang over its border. Later shapes
 * lie over earlier ones, and bleedEdges() belongs after the last of them.
 */
#include "engine/ui/SpriteCanvas.h"

#include <cmath>

namespace vt {
namespace {

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Folds the point into one quadrant, measures to the box shrunk by the radius, then takes the
// radius off again. For a 48 x 48 box at the origin with radius 14, (48, 24) gives 0, the corner
// (48, 48) about 5.8 and the centre -24.
float roundedBoxDistance(Vec2 p, Rect r, float radius) {
    const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    const Vec2 half{r.width * 0.5f, r.height * 0.5f};
    // A radius over half the shorter side would turn the shrunken box inside out; capped, it gives
    // fully round ends.
    radius = std::min({radius, half.x, half.y});
    const Vec2 q = glm::abs(p - centre) - (half - Vec2{radius});
    return glm::length(glm::max(q, Vec2{0.0f})) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// `t` is not clamped here; callers pass 0 to 1.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// Sizes below 1 become 1, so the buffer is never empty. `width_` and `height_` must stay declared
// before `rgba_`, whose length is computed from them.
SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0) {}

Color SpriteCanvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u;
    return {rgba_[i] / 255.0f, rgba_[i + 1] / 255.0f, rgba_[i + 2] / 255.0f, rgba_[i + 3] / 255.0f};
}

void SpriteCanvas::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u;
    rgba_[i] = toByte(c.r);
    rgba_[i + 1] = toByte(c.g);
    rgba_[i + 2] = toByte(c.b);
    rgba_[i + 3] = toByte(c.a);
}

void SpriteCanvas::blend(int x, int y, Color c, float coverage) {
    const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0.0f) return;
    const Color d = pixel(x, y);
    // Colours are weighted by their alpha and divided by the resulting one, as the buffer is not
    // premultiplied: white at half coverage over a clear pixel gives (0.5 + 0) / 0.5, so it stays
    // white at alpha 0.5 instead of turning grey.
    const float outA = sa + d.a * (1.0f - sa);
    if (outA <= 0.0f) return;
    const float keep = d.a * (1.0f - sa);
    setPixel(x, y,
             {(c.r * sa + d.r * keep) / outA, (c.g * sa + d.g * keep) / outA, (c.b * sa + d.b * keep) / outA, outA});
}

void SpriteCanvas::bleedEdges() {
    // Reads from a copy, so a pixel coloured in this pass does not pass its colour on and the
    // bleed stays one pixel wide.
    const std::vector<std::uint8_t> source = rgba_;
    auto at = [&](int x, int y) { return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u; };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (source[at(x, y) + 3] != 0) continue;
            int sum[3] = {0, 0, 0};
            int count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_ || source[at(nx, ny) + 3] == 0) continue;
                    for (int k = 0; k < 3; ++k) sum[k] += source[at(nx, ny) + static_cast<std::size_t>(k)];
                    ++count;
                }
            }
            if (count == 0) continue;
            for (int k = 0; k < 3; ++k) rgba_[at(x, y) + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(sum[k] / count);
        }
    }
}

// Replaces pixels instead of blending, so a transparent colour erases what was there.
void SpriteCanvas::clear(Color c) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) setPixel(x, y, c);
    }
}

void SpriteCanvas::fillRect(Rect r, Color c) { fillRoundedRect(r, 0.0f, c); }

void SpriteCanvas::fillRoundedRect(Rect r, float radius, Color c) {
    fillDistance(r, [&](Vec2 p) { return roundedBoxDistance(p, r, radius); }, c);
}

void SpriteCanvas::fillRoundedRectGradient(Rect r, float radius, Color bottom, Color top) {
    fillDistance(
        r, [&](Vec2 p) { return roundedBoxDistance(p, r, radius); },
        [&](Vec2 p) { return mix(bottom, top, r.height > 0.0f ? std::clamp((p.y - r.y) / r.height, 0.0f, 1.0f) : 0.5f); });
}

void SpriteCanvas::fillStar(Vec2 centre, float outer, float inner, int points, Color c) {
    points = std::max(2, points);
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Sine for x and cosine for y start at the top and go clockwise; five points give a corner
        // every 36 degrees, even ones being tips.
        const float a = static_cast<float>(i) * math::kPi / static_cast<float>(points);
        const float radius = i % 2 == 0 ? outer : inner;
        corners.push_back(centre + Vec2{std::sin(a), std::cos(a)} * radius);
    }
    fillPolygon(corners, c);
}

void SpriteCanvas::strokeRoundedRect(Rect r, float radius, float thickness, Color c) {
    // The band lies wholly inside the outline: with thickness 4, distances 0 and -4 both become 0
    // and the middle, -2, stays -2.
    fillDistance(r, [&](Vec2 p) { return std::abs(roundedBoxDistance(p, r, radius) + thickness * 0.5f) - thickness * 0.5f; },
                 c);
}

void SpriteCanvas::fillCircle(Vec2 centre, float radius, Color c) {
    const Rect bounds{centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f};
    fillDistance(bounds, [&](Vec2 p) { return glm::length(p - centre) - radius; }, c);
}

void SpriteCanvas::strokeCircle(Vec2 centre, float radius, float thickness, Color c) {
    // Here the line is centred on the radius, half to each side, so radius 20 with thickness 4
    // covers 18 to 22 and the bounds must grow to match.
    const float outer = radius + thickness * 0.5f;
    const Rect bounds{centre.x - outer, centre.y - outer, outer * 2.0f, outer * 2.0f};
    fillDistance(bounds, [&](Vec2 p) { return std::abs(glm::length(p - centre) - radius) - thickness * 0.5f; }, c);
}

void SpriteCanvas::fillPolygon(const std::vector<Vec2>& points, Color c) {
    if (points.size() < 3) return;
    Vec2 lo = points[0];
    Vec2 hi = points[0];
    for (const Vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Distance to the nearest edge, negative inside by the even-odd rule.
    auto distance = [&](Vec2 p) {
        float best = 1e30f;
        bool inside = false;
        // `j` trails `i` and starts at the last point, so the closing edge is included.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2 a = points[j];
            const Vec2 b = points[i];
            const Vec2 ab = b - a;
            // Nearest spot on the edge, held between its ends; the tiny minimum avoids dividing by
            // zero when two points coincide.
            const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
            best = std::min(best, glm::length(p - (a + ab * t)));
            // Counts edges crossed to the right of the point: from the middle of a square one is
            // crossed, so it is inside; from its left two are, so it is outside. The first test
            // also skips level edges, which keeps the division from being by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
        }
        return inside ? -best : best;
    };
    fillDistance(Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, distance, c);
}

// Rounds the rectangle outwards to whole pixels and paints them without a smooth edge.
void SpriteCanvas::verticalGradient(Rect r, Color bottom, Color top) {
    const int y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(r.y + r.height)));
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(r.x + r.width)));
    for (int y = y0; y < y1; ++y) {
        // Sampled at pixel centres, so a height of 64 runs from about 0.008 to 0.992; a height of
        // 1 or less takes the middle colour.
        const float t = r.height > 1.0f ? (static_cast<float>(y) + 0.5f - r.y) / r.height : 0.5f;
        const Color c = mix(bottom, top, std::clamp(t, 0.0f, 1.0f));
        for (int x = x0; x < x1; ++x) blend(x, y, c);
    }
}

void SpriteCanvas::horizontalGradient(Rect r, Color left, Color right) {
    const int y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(r.y + r.height)));
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(r.x + r.width)));
    // Columns form the outer loop, so each colour is mixed once and used for the whole column.
    for (int x = x0; x < x1; ++x) {
        const float t = r.width > 1.0f ? (static_cast<float>(x) + 0.5f - r.x) / r.width : 0.5f;
        const Color c = mix(left, right, std::clamp(t, 0.0f, 1.0f));
        for (int y = y0; y < y1; ++y) blend(x, y, c);
    }
}

}  // namespace vt
