#pragma once
// A picture being painted for the sprite atlas: straight (not premultiplied) RGBA, 8 bits a channel,
// row 0 at the bottom and y up, like the UI. Shapes are drawn with smooth edges from their signed
// distance (negative inside), sampled at pixel centres.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace vt {

class SpriteCanvas {
public:
    SpriteCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }

    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    // Lays `c` over the pixel with the given coverage (0..1).
    void blend(int x, int y, Color c, float coverage = 1.0f);
    void clear(Color c);

    void fillRect(Rect r, Color c);
    void fillRoundedRect(Rect r, float radius, Color c);
    void strokeRoundedRect(Rect r, float radius, float thickness, Color c);
    void fillCircle(Vec2 centre, float radius, Color c);
    void strokeCircle(Vec2 centre, float radius, float thickness, Color c);
    // A rounded rectangle shaded from `bottom` to `top` (buttons and panels of the game's look).
    void fillRoundedRectGradient(Rect r, float radius, Color bottom, Color top);
    // A star of `points` tips between the outer and inner radius, one tip straight up.
    void fillStar(Vec2 centre, float outer, float inner, int points, Color c);
    // A convex or concave polygon, points in order (either winding).
    void fillPolygon(const std::vector<Vec2>& points, Color c);
    // Colours blended from `from` to `to`, bottom to top or left to right, inside `r`.
    void verticalGradient(Rect r, Color bottom, Color top);
    void horizontalGradient(Rect r, Color left, Color right);

    // Gives fully clear pixels next to painted ones the colour of their neighbours (still clear), so
    // smooth filtering at a shape's edge blends towards the shape's colour instead of black.
    void bleedEdges();

    // Fills every pixel whose centre lies inside the shape given by `distance(point)` (negative
    // inside, in pixels), with a one-pixel smooth edge. `bounds` limits the pixels visited.
    template <class Distance>
    void fillDistance(Rect bounds, Distance&& distance, Color c) {
        fillDistance(bounds, distance, [c](Vec2) { return c; });
    }
    // The same with a colour that may change across the shape.
    template <class Distance, class Paint>
    void fillDistance(Rect bounds, Distance&& distance, Paint&& paint) {
        const int x0 = std::max(0, static_cast<int>(bounds.x) - 1);
        const int y0 = std::max(0, static_cast<int>(bounds.y) - 1);
        const int x1 = std::min(width_, static_cast<int>(bounds.x + bounds.width) + 2);
        const int y1 = std::min(height_, static_cast<int>(bounds.y + bounds.height) + 2);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const float d = distance(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (coverage > 0.0f) blend(x, y, paint(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), coverage);
            }
        }
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace vt
