#pragma once
// Helpers for the pictures the scene builders draw in code: tiling value noise, colour mixing and a
// painter that fills a texture pixel by pixel from a shading function.
#include <algorithm>
#include <cstdint>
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

template <class F>
std::shared_ptr<vt::Texture> paint(int w, int h, const char* name, F&& shade, bool repeat = true) {
    auto t = std::make_shared<vt::Texture>(w, h);
    t->setName(name);
    std::vector<std::uint8_t>& px = t->editPixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const vt::Color c = shade(x, y);
            std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    t->wrap = repeat ? vt::TextureWrap::Repeat : vt::TextureWrap::Clamp;
    return t;
}

}  // namespace TexturePainting
