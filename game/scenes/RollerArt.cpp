/*
 * Computes the roller scene's pictures texel by texel and wraps some of them in materials. The
 * sky, clouds and fog sit in statics behind private accessors, so the pieces from paintingSteps
 * and the getters that take a Painting work on the same objects. The smaller pictures are painted
 * whole on first request and kept, and the materials that use them pull them in when first built.
 * Textures and materials are shared between callers, so a change to one shows wherever it is used.
 * Only bar keeps nothing here and calls the mesh builder each time.
 */
#include "game/scenes/RollerArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Texture.h"
#include "game/scenes/TexturePainting.h"

using namespace vt;
using namespace TexturePainting;

namespace {

BandedPicture paintSky() {
    constexpr int W = 128, H = 256;
    // Seen from above: the glow of the set sun far off at the top, the deep violet of the drop below.
    return BandedPicture(W, H, "RollerSky", false, [](int x, int y) {
        // Row 0 is the bottom, so v climbs from 0 to just under 1 at the top.
        const float v = static_cast<float>(y) / H;
        Color c = mix(hex(0x1A0B33), hex(0x4A2160), std::pow(v, 0.8f));
        // The max matters: below v = 0.55 the base would be negative, and a fractional power of
        // that is NaN. At v = 0.775 the base is 0.5, giving about 0.33 * 0.75 = 0.25 of pink.
        c = mix(c, hex(0xE0709A), std::pow(std::max(0.0f, v - 0.55f) / 0.45f, 1.6f) * 0.75f);
        // Here the max stops the square from turning negative bases positive, which would bring
        // the orange back lower down.
        c = mix(c, hex(0xFFC27A), std::pow(std::max(0.0f, v - 0.86f) / 0.14f, 2.0f) * 0.8f);
        // a few far lights, like the lane hall's
        const float twinkle = hash(x, y, 91);
        // Strength runs from 0.4 at the threshold towards 0.9 as twinkle nears 1; the v limit
        // keeps the lights out of the brightest glow.
        if (twinkle > 0.9965f && v < 0.8f) c = mix(c, hex(0xFFF3D6), 0.4f + 0.5f * (twinkle - 0.9965f) / 0.0035f);
        return c;
    });
}

BandedPicture& skyPicture() {
    // Built on the first call and kept until exit, so the reference stays good for painting steps
    // that run later.
    static BandedPicture picture = paintSky();
    return picture;
}

}  // namespace

std::shared_ptr<Texture> RollerArt::sky(Painting when) {
    return when == Painting::Now ? skyPicture().painted() : skyPicture().texture();
}

namespace {

BandedPicture paintClouds() {
    constexpr int N = 128;
    return BandedPicture(N, N, "RollerClouds", true, [](int x, int y) {
        // 128 texels over 16 make 8 noise cells each way, the same 8 that is passed on; change
        // size and scale together.
        const float n = fractal(static_cast<float>(x) / 16.0f, static_cast<float>(y) / 16.0f, 8, 17);
        // Noise up to 0.38 gives 0 and about 0.765 gives 1. For n = 0.58 puff is 0.52, so the
        // colour mix is 0.27 and alpha 0.64; alpha never falls below 0.25.
        const float puff = std::clamp((n - 0.38f) * 2.6f, 0.0f, 1.0f);
        Color c = mix(hex(0x6A3A78), hex(0xF4B6C8), puff * puff);
        c.a = 0.25f + 0.75f * puff;
        return c;
    });
}

BandedPicture& cloudsPicture() {
    static BandedPicture picture = paintClouds();
    return picture;
}

}  // namespace

std::shared_ptr<Texture> RollerArt::clouds(Painting when) {
    return when == Painting::Now ? cloudsPicture().painted() : cloudsPicture().texture();
}

std::shared_ptr<Texture> RollerArt::planks() {
    static std::shared_ptr<Texture> picture;
    if (picture) return picture;
    constexpr int W = 32, H = 64;
    // Two planks across the bar per tile, with grain along them and dark gaps between.
    picture = paint(W, H, "RollerPlanks", [](int x, int y) {
        const int plank = y / (H / 2);
        const float v = static_cast<float>(y % (H / 2)) / (H / 2);
        // The offset and the seed both depend on the plank, so the two don't show the same grain.
        const float grain = noise(static_cast<float>(x) / 10.0f, static_cast<float>(y) / 2.5f + plank * 5.0f, 8, 5 + plank);
        Color c = mix(hex(0xE8B070), hex(0x9A5A2C), 0.2f + 0.6f * grain);
        // Each plank has 32 rows; rows 0 to 2 and row 31 darken, making a four-row gap where
        // planks meet.
        if (v < 0.08f || v > 0.94f) c = mix(c, hex(0x3A1E10), 0.75f);
        // Columns 4 and 27, rows 15 to 17 of each plank: a nail is one texel wide and three tall.
        if ((x == 4 || x == W - 5) && std::abs(v - 0.5f) < 0.06f) c = hex(0x4A3020);  // nails
        if (x < 2 || x >= W - 2) c = mix(c, hex(0x5A3418), 0.5f);
        return c;
    }, true);
    return picture;
}

std::shared_ptr<Texture> RollerArt::boxCap() {
    static std::shared_ptr<Texture> picture;
    if (picture) return picture;
    constexpr int N = 64;
    // Polished dark wood with a gold inlay round the edge.
    picture = paint(N, N, "RollerCap", [](int x, int y) {
        const float u = (static_cast<float>(x) + 0.5f) / N, v = (static_cast<float>(y) + 0.5f) / N;
        // Distance to the nearest edge, 0.5 at most. Of the 64 texels, the outer four become gold
        // and the next two the dark line inside it.
        const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
        const float grain = noise(static_cast<float>(x) / 4.0f, static_cast<float>(y) / 14.0f, 16, 29);
        Color c = mix(hex(0x7A3E5C), hex(0x4A1E3A), grain);
        if (edge < 0.07f) c = mix(hex(0xF2C230), hex(0xB8861C), edge / 0.07f);
        else if (edge < 0.1f) c = hex(0x2A0E22);
        return c;
    }, false);
    return picture;
}

std::shared_ptr<Texture> RollerArt::pillar() {
    static std::shared_ptr<Texture> picture;
    if (picture) return picture;
    constexpr int W = 32, H = 128;
    // Courses of stone, bright at the top, sinking into the haze of the clouds at the foot.
    picture = paint(W, H, "RollerPillar", [](int x, int y) {
        const float v = static_cast<float>(y) / H;
        const int course = y / 8;
        // Odd courses shift their upright joints by 8 texels, half a stone, so joints fall at x =
        // 0 and 16, then at 8 and 24.
        const bool joint = y % 8 == 0 || (x + (course % 2) * 8) % 16 == 0;
        const float grain = noise(static_cast<float>(x) / 5.0f, static_cast<float>(y) / 5.0f, 8, 41);
        Color c = mix(hex(0x5E3A6E), hex(0x3A2248), grain);
        if (joint) c = mix(c, hex(0x1E1028), 0.6f);
        // At the foot the weight is 0 and only haze shows; halfway up the stone has about 0.38.
        return mix(RollerArt::kHaze, c, std::pow(v, 1.4f));
    }, false);
    return picture;
}

std::shared_ptr<Texture> RollerArt::centreMark() {
    static std::shared_ptr<Texture> picture;
    if (picture) return picture;
    constexpr int N = 32;
    picture = paint(N, N, "RollerMark", [](int x, int y) {
        const float dx = (static_cast<float>(x) + 0.5f) / (N / 2) - 1.0f, dy = (static_cast<float>(y) + 0.5f) / (N / 2) - 1.0f;
        // Taking the larger of the two distances gives square rings instead of round ones; d >
        // 0.82 is a border three texels wide.
        const float d = std::max(std::abs(dx), std::abs(dy));
        Color c = mix(hex(0xFFF4C0), hex(0xFF5A3A), d);
        if (d > 0.82f) c = hex(0xB01E2A);
        return c;
    }, false);
    return picture;
}

namespace {

BandedPicture paintFog() {
    constexpr int W = 256, H = 128;
    // Wisps thickest low down, where the drop is, and thin towards the top of the screen.
    return BandedPicture(W, H, "RollerFog", true, [](int x, int y) {
        const float v = static_cast<float>(y) / H;
        const float n = fractal(static_cast<float>(x) / 32.0f, static_cast<float>(y) / 20.0f, 8, 73);
        const float wisp = std::clamp((n - 0.35f) * 2.2f, 0.0f, 1.0f);
        Color c = mix(hex(0xC8A0D8), hex(0xFFE2EE), wisp);
        // A full wisp has alpha 0.8 at the bottom and about 0.2 at the top; where wisp is 0 the
        // fog is fully clear.
        c.a = wisp * (0.25f + 0.75f * (1.0f - v)) * 0.8f;
        return c;
    });
}

BandedPicture& fogPicture() {
    static BandedPicture picture = paintFog();
    return picture;
}

}  // namespace

std::shared_ptr<Texture> RollerArt::fog(Painting when) {
    return when == Painting::Now ? fogPicture().painted() : fogPicture().texture();
}

namespace {

// Renames the material in place and returns the same pointer, so pass only one made for this use.
std::shared_ptr<Material> named(std::shared_ptr<Material> m, const char* name) {
    m->name = name;
    return m;
}

}  // namespace

// Asking for the list already creates the three pictures; their bands are added in the order sky,
// clouds, fog.
std::vector<std::function<void()>> RollerArt::paintingSteps() {
    std::vector<std::function<void()>> pieces;
    for (BandedPicture* picture : {&skyPicture(), &cloudsPicture(), &fogPicture()}) addBands(pieces, *picture);
    return pieces;
}

const std::shared_ptr<Material>& RollerArt::capMaterial() {
    static std::shared_ptr<Material> m = named(Material::lit(Color::white(), boxCap()), "RollerCapMat");
    return m;
}

const std::shared_ptr<Material>& RollerArt::pillarMaterial() {
    static std::shared_ptr<Material> m = named(Material::lit(Color::white(), pillar()), "RollerPillarMat");
    return m;
}

const std::shared_ptr<Material>& RollerArt::trimMaterial() {
    static std::shared_ptr<Material> m = named(Material::lit(hex(0xE8B030)), "RollerTrimMat");
    return m;
}

const std::shared_ptr<Material>& RollerArt::markMaterial() {
    static std::shared_ptr<Material> m = named(Material::unlit(Color::white(), centreMark()), "RollerMarkMat");
    return m;
}

const std::shared_ptr<Material>& RollerArt::bridgeMaterial() {
    // The lambda puts the cull change inside the one-time initialisation, so no caller sees the
    // material half set up.
    static std::shared_ptr<Material> m = [] {
        auto made = named(Material::lit(Color::white(), planks()), "RollerBridgeMat");
        made->cull = CullMode::Off;
        return made;
    }();
    return m;
}

const std::shared_ptr<Material>& RollerArt::hintMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto made = named(Material::transparent(Color::rgba(0.55f, 1.0f, 0.95f, 0.55f)), "RollerHintMat");
        made->blend = BlendMode::Additive;
        made->cull = CullMode::Off;
        return made;
    }();
    return m;
}

// One unit wide and one long, from z = 0 to 1, so callers can scale it to size. The top lies at y
// = lift: bar(0.2, 0.1) spans y from -0.1 to 0.1.
std::shared_ptr<Mesh> RollerArt::bar(float thickness, float lift) {
    // A closed outline, clockwise looking along the bar.
    const std::vector<Vec2> profile{{-0.5f, lift - thickness}, {-0.5f, lift}, {0.5f, lift}, {0.5f, lift - thickness}};
    ExtrudeOptions options;
    // Joins the last point back to the first, which forms the underside.
    options.closedProfile = true;
    options.capEnds = true;
    options.vPerUnit = 1.0f;
    return MeshBuilder::extrude(profile, {Vec3{0.0f}, Vec3{0.0f, 0.0f, 1.0f}}, options);
}
