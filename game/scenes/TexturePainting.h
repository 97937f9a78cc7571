#pragma once
// Helpers for the pictures the scene builders draw in code: tiling value noise, colour mixing and a
// painter that fills a texture pixel by pixel from a shading function.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace TexturePainting {

// A repeatable pseudo-random value in [0, 1] for a cell and a seed.
float hash(int x, int y, int seed);
// Smooth value noise repeating every `period` cells, so the pictures tile.
float noise(float x, float y, int period, int seed);
// Three octaves of `noise`, still tiling.
float fractal(float x, float y, int period, int seed);
vt::Color mix(vt::Color a, vt::Color b, float t);
vt::Color scaled(vt::Color c, float k);
vt::Color hex(std::uint32_t rgb, float a = 1.0f);

// Whether a picture handed out must be painted already (`Now`), or may still be blank because the
// load that asked for it paints it on its waiting frames before the scene shows (`DuringLoad`).
enum class Painting : std::uint8_t { Now, DuringLoad };

// The pieces that paint `picture`, each at most about a 128 x 128 square of it (a few million
// instructions), for a load's waiting frames (SceneBuild::whileWaiting).
class BandedPicture;
void addBands(std::vector<std::function<void()>>& pieces, BandedPicture& picture);

// One pixel of a shading function, stored as RGBA8.
inline void store(std::uint8_t* p, const vt::Color& c) {
    p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
    p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
    p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
    p[3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
}

template <class F>
std::shared_ptr<vt::Texture> paint(int w, int h, const char* name, F&& shade, bool repeat = true) {
    auto t = std::make_shared<vt::Texture>(w, h);
    t->setName(name);
    std::vector<std::uint8_t>& px = t->editPixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) store(&px[static_cast<std::size_t>((y * w + x) * 4)], shade(x, y));
    }
    t->wrap = repeat ? vt::TextureWrap::Repeat : vt::TextureWrap::Clamp;
    return t;
}

// A picture that may be painted a band of rows at a time: a load hands out its texture at once
// (blank, 1 x 1) and fills it in place over several frames. It paints the same pixels `paint` would.
class BandedPicture {
public:
    BandedPicture(int width, int height, const char* name, bool repeat, std::function<vt::Color(int, int)> shade)
        : width_(width), height_(height), name_(name), repeat_(repeat), shade_(std::move(shade)) {}

    // The texture, painted or not.
    const std::shared_ptr<vt::Texture>& texture();
    // Paints up to `rows` more rows (the first band gives the texture its size and sampling).
    void paintRows(int rows);
    // The texture, painted to the end.
    const std::shared_ptr<vt::Texture>& painted();
    bool done() const { return row_ >= height_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_ = 1;
    int height_ = 1;
    const char* name_ = "";
    bool repeat_ = true;
    std::function<vt::Color(int, int)> shade_;
    std::shared_ptr<vt::Texture> texture_;
    int row_ = 0;
};

}  // namespace TexturePainting
