// webicons: draws the browser game's icons (the ones an installer asks for) from the game's own art:
// the classic lane's wood running up into the distance on the hall's backdrop, the classic ball rolling
// up it. Usage: webicons OUTPUT_DIR
//   icon-192.png, icon-512.png    the art to the edges
//   icon-maskable-512.png         the art inside the middle 70 %, for launchers that cut their own shape
//   apple-touch-icon.png          180 × 180
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/render/Texture.h"
#include "game/scenes/HallArt.h"
#include "game/scenes/LaneArt.h"

namespace {

struct Rgb {
    float r = 0.0f, g = 0.0f, b = 0.0f;
};

Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A texture's colour at (u, v) in 0..1, v up, wrapping.
Rgb sample(const vt::Texture& texture, float u, float v) {
    const int w = texture.width(), h = texture.height();
    const int x = std::clamp(static_cast<int>((u - std::floor(u)) * static_cast<float>(w)), 0, w - 1);
    const int y = std::clamp(static_cast<int>((v - std::floor(v)) * static_cast<float>(h)), 0, h - 1);
    const std::uint8_t* p = texture.pixels().data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

// The icon at `size` pixels, its art scaled to `artShare` of the side about the centre.
std::vector<std::uint8_t> draw(int size, float artShare, const vt::Texture& lane, const vt::Texture& ball) {
    const vt::Color backdrop = HallArt::kBackdrop;
    const vt::Color gold = HallArt::kGold;
    const Rgb deep{backdrop.r, backdrop.g, backdrop.b};
    const Rgb glow = mix(deep, Rgb{gold.r, gold.g, gold.b}, 0.35f);
    constexpr int kSamples = 4;  // per axis, for smooth edges
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Rgb sum;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Art space: -1..1 across the art's square, y up.
                    const float fx = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / static_cast<float>(size);
                    const float fy = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / static_cast<float>(size);
                    const float x = (fx * 2.0f - 1.0f) / artShare;
                    const float y = (fy * 2.0f - 1.0f) / artShare;
                    // The backdrop, lit from above the lane's far end.
                    const float light = std::exp(-((x * x) * 1.2f + (y - 0.55f) * (y - 0.55f) * 1.6f));
                    Rgb c = mix(deep, glow, std::clamp(light, 0.0f, 1.0f));
                    // The lane: from the foot of the icon up to a far edge, narrowing as it goes.
                    const float t = (y + 1.0f) / 1.75f;  // 0 at the foot, 1 at the far end
                    if (t >= 0.0f && t <= 1.0f) {
                        const float half = 0.78f - 0.58f * t;
                        if (std::abs(x) <= half) {
                            const float depth = 1.0f / (1.0f - 0.72f * t);  // a distance that grows away from us
                            const Rgb wood = sample(lane, 0.5f + x / half * 0.5f, depth * 0.35f);
                            c = mix(wood, deep, std::clamp((t - 0.55f) * 1.2f, 0.0f, 0.6f));
                            // The rails.
                            if (std::abs(x) > half * 0.92f) c = mix(c, Rgb{gold.r, gold.g, gold.b}, 0.8f);
                        }
                    }
                    // The ball, lit from the upper left, its skin wrapped round it.
                    const float bx = x - 0.0f, by = y + 0.28f, radius = 0.36f;
                    const float d2 = (bx * bx + by * by) / (radius * radius);
                    if (d2 <= 1.0f) {
                        const float nz = std::sqrt(1.0f - d2), nx = bx / radius, ny = by / radius;
                        const float u = 0.5f + std::atan2(nx, nz) / (2.0f * 3.14159265f) + 0.1f;
                        const float v = 0.5f + std::asin(std::clamp(ny, -1.0f, 1.0f)) / 3.14159265f;
                        const Rgb skin = sample(ball, u, v);
                        const float diffuse = std::max(0.0f, -0.45f * nx + 0.55f * ny + 0.70f * nz);
                        const float shine = std::pow(std::max(0.0f, -0.35f * nx + 0.45f * ny + 0.82f * nz), 24.0f);
                        const float lit = 0.25f + 0.85f * diffuse;
                        c = {std::min(1.0f, skin.r * lit + shine), std::min(1.0f, skin.g * lit + shine),
                             std::min(1.0f, skin.b * lit + shine)};
                    } else if (d2 <= 1.35f && by < 0.0f) {
                        c = mix(c, Rgb{0.0f, 0.0f, 0.0f}, 0.25f * (1.35f - d2) / 0.35f);  // its shadow on the lane
                    }
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            }
            constexpr float kCount = kSamples * kSamples;
            // Texture pixels run from the bottom row up.
            std::uint8_t* out = rgba.data() + (static_cast<std::size_t>(py) * static_cast<std::size_t>(size) + static_cast<std::size_t>(px)) * 4;
            out[0] = static_cast<std::uint8_t>(std::lround(std::clamp(sum.r / kCount, 0.0f, 1.0f) * 255.0f));
            out[1] = static_cast<std::uint8_t>(std::lround(std::clamp(sum.g / kCount, 0.0f, 1.0f) * 255.0f));
            out[2] = static_cast<std::uint8_t>(std::lround(std::clamp(sum.b / kCount, 0.0f, 1.0f) * 255.0f));
            out[3] = 255;
        }
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: webicons OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const auto lane = LaneArt::sceneTextureSet(0).empty() ? nullptr : LaneArt::sceneTextureSet(0).front();
    const auto ball = LaneArt::ballTexture();
    if (!lane || !ball) {
        std::fprintf(stderr, "webicons: the lane's or the ball's art could not be drawn\n");
        return 1;
    }
    struct Icon {
        const char* name;
        int size;
        float artShare;
    };
    for (const Icon& icon : {Icon{"icon-192.png", 192, 1.0f}, Icon{"icon-512.png", 512, 1.0f},
                             Icon{"icon-maskable-512.png", 512, 0.7f}, Icon{"apple-touch-icon.png", 180, 1.0f}}) {
        const auto texture = vt::Texture::fromPixels(icon.size, icon.size, draw(icon.size, icon.artShare, *lane, *ball));
        if (!texture || !texture->savePng(dir / icon.name)) {
            std::fprintf(stderr, "webicons: could not write %s\n", (dir / icon.name).string().c_str());
            return 1;
        }
    }
    return 0;
}
