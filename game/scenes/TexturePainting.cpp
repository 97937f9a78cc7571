/*
 * Computes repeatable noise and colours, and fills textures from a shading function in bands of
 * rows. The noise functions build on each other: `hash` gives the value of a cell, `noise` blends
 * four of them, and `fractal` sums three layers of `noise`. A BandedPicture keeps its place in
 * `row_`, so the pieces from `addBands` and a direct call of `painted` carry on from one another.
 */
#include "game/scenes/TexturePainting.h"

#include <cmath>

using vt::Color;

namespace TexturePainting {

float hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Blends the hashes of the four cells round the point, first along x and then along y.
float noise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // The double remainder also wraps negative cells: with a period of 8, cell -1 gives -1, then
    // 7, and stays 7.
    auto at = [&](int i, int j) { return hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    // Eases the blend so that its slope is zero at the cell borders; a linear blend would show the
    // grid as creases.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// The weights add up to 1, which keeps the sum in [0, 1]. Each octave doubles the period along
// with the coordinates, so all three repeat after the same `period` units.
float fractal(float x, float y, int period, int seed) {
    return 0.55f * noise(x, y, period, seed) + 0.3f * noise(x * 2.0f, y * 2.0f, period * 2, seed + 1) +
           0.15f * noise(x * 4.0f, y * 4.0f, period * 4, seed + 2);
}

Color mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Color::rgba(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// Brightens or darkens the colour but leaves its alpha; a channel pushed past 1 stops at 1.
Color scaled(Color c, float k) {
    return Color::rgba(std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a);
}

Color hex(std::uint32_t rgb, float a) {
    return Color::rgba(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                       static_cast<float>(rgb & 0xFF) / 255.0f, a);
}

const std::shared_ptr<vt::Texture>& BandedPicture::texture() {
    if (!texture_) texture_ = std::make_shared<vt::Texture>(1, 1);
    return texture_;
}

// Resizes and fills the one shared texture in place, so whoever took the blank one sees the
// picture grow.
void BandedPicture::paintRows(int rows) {
    if (done()) return;
    vt::Texture& t = *texture();
    if (row_ == 0) {
        t.setName(name_);
        t.resize(width_, height_);
        t.wrap = repeat_ ? vt::TextureWrap::Repeat : vt::TextureWrap::Clamp;
    }
    // Comparing with the rows left, instead of adding first, keeps a huge `rows` from overflowing
    // the sum.
    const int end = rows >= height_ - row_ ? height_ : row_ + rows;
    std::vector<std::uint8_t>& px = t.editPixels();
    for (int y = row_; y < end; ++y) {
        for (int x = 0; x < width_; ++x) store(&px[static_cast<std::size_t>((y * width_ + x) * 4)], shade_(x, y));
    }
    row_ = end;
    // Drops the shading function with whatever it captured, as no later call gets past the check
    // at the top.
    if (done()) shade_ = nullptr;
}

// The pieces hold `picture` by reference, so it must outlive them. For a 256 x 256 picture each
// piece paints 16384 / 256 = 64 rows, which makes 4 pieces.
void addBands(std::vector<std::function<void()>>& pieces, BandedPicture& picture) {
    constexpr int kPixelsAPiece = 128 * 128;
    const int rows = std::max(1, kPixelsAPiece / std::max(1, picture.width()));
    for (int y = 0; y < picture.height(); y += rows) pieces.emplace_back([&picture, rows] { picture.paintRows(rows); });
}

const std::shared_ptr<vt::Texture>& BandedPicture::painted() {
    paintRows(height_);
    return texture();
}

}  // namespace TexturePainting
