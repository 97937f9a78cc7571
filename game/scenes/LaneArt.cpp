/*
 * Paints the lane's pictures texel by texel from colour formulas and wraps some of them in named
 * materials. For the big pictures (texture sets and halls), a palette goes into a painter lambda,
 * the lambda into a BandedPicture, and that object stays in a function-local static. Callers take
 * its texture at once; the painting is done either by a Painting::Now call or by the steps from
 * paintingSteps, and both routes work on the same stored objects. Digits, captions, arrow, ball
 * and glow are painted when asked for, and captions alone are not kept. Several caches are filled
 * after a plain emptiness test without a lock, so first calls must not overlap on two threads.
 */
#include "game/scenes/LaneArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/scenes/TexturePainting.h"

using namespace vt;
using namespace TexturePainting;

namespace {

// ---- the six skins ----

struct Palette {
    // The palettes below fill these members by position and nine of them share one type, so
    // reordering them recolours the skins without a compile error.
    Color woodLight, woodDark;  // lane planks
    Color cabinet, stripe;      // cabinet sides
    Color field, fieldLine;     // target field
    Color board, boardArt;      // back board
    Color trim;                 // rails and rims
    // Shifts the noise so skins differ in grain. The painters add their own offsets (plank number,
    // 5, 9) so pictures of one set do not repeat the same pattern.
    int seed = 1;
};

// Takes a position in the table, not a skin number: skin 4 (forest) sits at index 3, because skin
// 3 has no row.
const Palette& palette(int set) {
    static const Palette sets[LaneArt::kTextureSets] = {
        // 0 classic: maple lane, red cabinet, green felt, navy board, gold trim
        {hex(0xE2B57A), hex(0xB07A42), hex(0xB3202A), hex(0xF2C230), hex(0x1F5E3A), hex(0x2F8A55), hex(0x1B2A55),
         hex(0xF2C230), hex(0xD9A520), 11},
        // 1 neon night
        {hex(0x6E4A3A), hex(0x3E2820), hex(0x3B1466), hex(0x27E0F2), hex(0x102050), hex(0x2A58C8), hex(0x0B0B18),
         hex(0xFF3FD2), hex(0x27E0F2), 23},
        // 2 candy
        {hex(0xF3DDBE), hex(0xD9B48A), hex(0xF06AA6), hex(0xFFFFFF), hex(0x7FD9C0), hex(0xB2F0DE), hex(0xFFF1F7),
         hex(0xF06AA6), hex(0xFFD23F), 37},
        // 4 forest
        {hex(0xB98E5C), hex(0x7A5530), hex(0x245C2A), hex(0xC9A25A), hex(0x3F6B2A), hex(0x5C8F3A), hex(0x4A2E1A),
         hex(0xC9A25A), hex(0xB87333), 41},
        // 5 sunset
        {hex(0xC0634A), hex(0x7E3424), hex(0xE8741E), hex(0xFFE08A), hex(0xD9B77A), hex(0xF0D49A), hex(0x6A1024),
         hex(0xFFB13B), hex(0xF2B440), 53},
        // 6 space
        {hex(0x8A8C94), hex(0x55575F), hex(0x101A4A), hex(0x9FB4FF), hex(0x070A1E), hex(0x1A2660), hex(0x04040C),
         hex(0x9FB4FF), hex(0xC8CCD8), 67},
    };
    // Out-of-range values land on the nearest end, so 6 gives the space palette. The Pro palette
    // cannot be reached from here.
    return sets[std::clamp(set, 0, LaneArt::kTextureSets - 1)];
}

// Planks running along the lane, with grain and darker seams.
BandedPicture laneWood(const Palette& p) {
    constexpr int W = 128, H = 256, planks = 4;
    // The lambda copies the palette, so the painter does not depend on the reference when it runs
    // later.
    return BandedPicture(W, H, "LaneWood", true, [p](int x, int y) {
        // Each plank is 32 texels wide. At x = 40 the plank is 40 * 4 / 128 = 1 and u is 8 / 32 =
        // 0.25, a quarter of the way across it.
        const int plank = x * planks / W;
        const float u = static_cast<float>(x % (W / planks)) / (W / planks);
        // Dividing y by 24 but x by only 3 stretches the noise along the lane, which makes it read
        // as grain. The plank number enters both the offset and the seed, so grain breaks at the
        // seams.
        const float grain = noise(static_cast<float>(x) / 3.0f + plank * 7.0f, static_cast<float>(y) / 24.0f, 64, p.seed + plank);
        const float ring = 0.5f + 0.5f * std::sin((static_cast<float>(x) * 0.9f + grain * 9.0f) + plank);
        Color c = mix(p.woodLight, p.woodDark, 0.25f + 0.45f * grain * ring + 0.1f * hash(plank, 0, p.seed));
        // With 32 texels to a plank this darkens columns 0, 1 and 31, so a seam is three texels
        // wide where two planks meet.
        if (u < 0.04f || u > 0.96f) c = scaled(c, 0.55f);                 // seams
        const float shine = std::exp(-std::pow((u - 0.35f) * 4.0f, 2.0f)) * 0.12f;  // lacquer
        return mix(c, Color::white(), shine);
    });
}

// Painted cabinet panel: base colour, two racing stripes and a soft sheen.
BandedPicture cabinet(const Palette& p) {
    constexpr int W = 128, H = 128;
    return BandedPicture(W, H, "Cabinet", true, [p](int x, int y) {
        const float v = static_cast<float>(y) / H;
        Color c = scaled(p.cabinet, 0.85f + 0.25f * v);
        // The diagonal repeats every 32 texels of x + y, which divides 128, so the stripes meet
        // when the picture is tiled.
        const float s = std::fmod(static_cast<float>(x + y) / 32.0f, 1.0f);
        // Of each 32 diagonals, numbers 5 to 8 form the broad stripe and number 11 the thin one.
        // The ranges do not overlap, so the thin stripe blends with the base colour and not with
        // the broad stripe.
        if (s > 0.15f && s < 0.27f) c = p.stripe;
        if (s > 0.32f && s < 0.36f) c = mix(p.stripe, c, 0.4f);
        return mix(c, Color::black(), 0.08f * noise(x / 8.0f, y / 8.0f, 16, p.seed));
    });
}

// The target field: felt with a faint diamond pattern.
BandedPicture field(const Palette& p) {
    constexpr int W = 128, H = 128;
    return BandedPicture(W, H, "Field", true, [p](int x, int y) {
        const float n = noise(x / 2.0f, y / 2.0f, 64, p.seed + 5);
        Color c = mix(p.field, scaled(p.field, 1.25f), n * 0.5f);
        // Distance from the centre of a 32-texel cell, counted along the axes, so equal values
        // form a diamond. At x = 24, y = 8 it is 8 + 8 = 16, which is on the line; accepting 15 as
        // well thickens it.
        const int d = std::abs((x % 32) - 16) + std::abs((y % 32) - 16);
        if (d == 15 || d == 16) c = mix(c, p.fieldLine, 0.6f);
        return c;
    });
}

// The back board: dark panel with sunburst rays behind the holes.
BandedPicture board(const Palette& p) {
    constexpr int W = 128, H = 128;
    return BandedPicture(W, H, "Board", false, [p](int x, int y) {
        // Rays start low on the picture, since y counts up from the bottom edge. The centre height
        // of 19.2 falls between rows, so atan2 is not given two zeros.
        const float dx = static_cast<float>(x) - W / 2.0f, dy = static_cast<float>(y) - H * 0.15f;
        const float a = std::atan2(dy, dx);
        // The sine passes 0.6 once in every 30 degrees, giving twelve hard-edged rays of about 9
        // degrees each round the full circle.
        const float ray = std::sin(a * 12.0f) > 0.6f ? 1.0f : 0.0f;
        const float r = std::sqrt(dx * dx + dy * dy) / W;
        // Between rays the art colour keeps a weight of 0.05. On a ray at r = 0.7 it is 0.22 * 0.5
        // + 0.05 = 0.16, and it stops growing at 0.27 once r drops below 0.2.
        return mix(p.board, p.boardArt, ray * 0.22f * std::clamp(1.2f - r, 0.0f, 1.0f) + 0.05f);
    });
}

// Trim: brushed metal in the skin's trim colour.
BandedPicture trim(const Palette& p) {
    constexpr int W = 64, H = 64;
    return BandedPicture(W, H, "Trim", true, [p](int x, int y) {
        const float n = noise(static_cast<float>(x) / 1.5f, static_cast<float>(y) / 12.0f, 64, p.seed + 9);
        // Brightness runs from 0.8 at the left edge to 1.15 at x = 32 and back, so a rail looks
        // rounded.
        const float band = 0.8f + 0.35f * std::sin(static_cast<float>(x) / W * math::kPi);
        return scaled(p.trim, band * (0.85f + 0.25f * n));
    });
}

// ---- lettering: a 5 x 7 pixel font for the scoreboard and the hole numbers ----

const std::map<char, std::array<const char*, 7>>& font() {
    // Rows run from top to bottom, and '1' marks a lit dot. Characters without an entry come out
    // blank in caption, so new wording may need new glyphs here.
    static const std::map<char, std::array<const char*, 7>> glyphs = {
        {'0', {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
        {'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
        {'2', {"01110", "10001", "00001", "00110", "01000", "10000", "11111"}},
        {'3', {"11110", "00001", "00001", "01110", "00001", "00001", "11110"}},
        {'4', {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
        {'5', {"11111", "10000", "11110", "00001", "00001", "10001", "01110"}},
        {'6', {"00110", "01000", "10000", "11110", "10001", "10001", "01110"}},
        {'7', {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
        {'8', {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
        {'9', {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}},
        {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
        {'B', {"11110", "10001", "10001", "11110", "10001", "10001", "11110"}},
        {'C', {"01110", "10001", "10000", "10000", "10000", "10001", "01110"}},
        {'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
        {'L', {"10000", "10000", "10000", "10000", "10000", "10000", "11111"}},
        {'N', {"10001", "11001", "10101", "10011", "10001", "10001", "10001"}},
        {'O', {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
        {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
        {'S', {"01111", "10000", "10000", "01110", "00001", "00001", "11110"}},
        {'T', {"11111", "00100", "00100", "00100", "00100", "00100", "00100"}},
        {'U', {"10001", "10001", "10001", "10001", "10001", "10001", "01110"}},
        {'V', {"10001", "10001", "10001", "10001", "10001", "01010", "00100"}},
        {'X', {"10001", "10001", "01010", "00100", "01010", "10001", "10001"}},
        {'!', {"00100", "00100", "00100", "00100", "00100", "00000", "00100"}},
        {' ', {"00000", "00000", "00000", "00000", "00000", "00000", "00000"}},
    };
    return glyphs;
}

// The seven segments of an LED digit on a 16 x 24 grid, lit in red over a dark cell with the unlit
// segments faintly visible, as a real scoreboard shows them.
std::shared_ptr<Texture> ledDigit(int digit) {
    // Bit s of a digit's entry belongs to the segment drawn by seg(s, ...) below, so the table and
    // those calls must keep the same numbering.
    static const std::uint8_t segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    constexpr int W = 32, H = 48;
    // Any other value lights no segment. The multiplier sign, 10, relies on this: its cross is
    // drawn over seven unlit segments.
    const std::uint8_t on = digit >= 0 && digit <= 9 ? segments[digit] : 0;
    return paint(W, H, "Digit", [&](int x, int y) {
        // Samples texel centres and turns y over, so that fy grows downward as the segment
        // positions below expect. The top row, y = 47, gives fy = 0.25.
        const float fx = (static_cast<float>(x) + 0.5f) / W * 16.0f, fy = 24.0f - (static_cast<float>(y) + 0.5f) / H * 24.0f;
        Color c = hex(0x120606);
        // Writes the shared colour c only when the texel lies inside the segment. The shapes do
        // not overlap, so the order of the seven calls does not matter.
        auto seg = [&](int s, bool horizontal, float cx, float cy) {
            const float lx = horizontal ? 4.5f : 1.4f, ly = horizontal ? 1.4f : 4.5f;
            const float dx = std::fabs(fx - cx), dy = std::fabs(fy - cy);
            // The sum of dx and weighted dy tapers the ends. A horizontal bar reaches 4.5 units
            // from its centre on its middle line but only 3.1 near its upper and lower edges.
            if (dx + dy * (horizontal ? 1.0f : 0.3f) < lx + (horizontal ? 0.0f : 0.2f) && dx < lx && dy < ly) {
                c = (on >> s) & 1 ? hex(0xFF3A26) : hex(0x24100C);
            }
        };
        seg(0, true, 8.0f, 3.0f);    // top
        seg(1, false, 13.0f, 7.5f);  // top right
        seg(2, false, 13.0f, 16.5f); // bottom right
        seg(3, true, 8.0f, 21.0f);   // bottom
        seg(4, false, 3.0f, 16.5f);  // bottom left
        seg(5, false, 3.0f, 7.5f);   // top left
        seg(6, true, 8.0f, 12.0f);   // middle
        // Must follow the segment calls, or the unlit segments would be painted over the cross.
        if (digit == 10) {
            // the multiplier sign: a lit cross
            const float dx = fx - 8.0f, dy = fy - 12.0f;
            if (std::fabs(std::fabs(dx) - std::fabs(dy)) < 1.3f && std::fabs(dx) < 5.0f) c = hex(0xFFB020);
        }
        return c;
    }, false);
}

}  // namespace

namespace {

// One picture of a texture set: lane, cabinet, field, back board or trim.
BandedPicture setPicture(const Palette& p, int picture) {
    // These numbers are the texture positions that sceneMaterials relies on, so the order here and
    // its list of names must change together.
    switch (picture) {
        case 0: return laneWood(p);
        case 1: return cabinet(p);
        case 2: return field(p);
        case 3: return board(p);
        default: return trim(p);
    }
}

// Stored apart from the six table palettes; setPictures reaches it through the extra index 6.
const Palette& proPalette() {
    // ebony planks, carbon cabinet with chrome stripes, tournament-blue field, graphite board
    static const Palette pro{hex(0x5A3A2C), hex(0x2A1812), hex(0x16181E), hex(0xC8D2E0), hex(0x123C8C), hex(0x3A78E0),
                             hex(0x202228), hex(0xE8ECF4), hex(0xC8D2E0), 79};
    return pro;
}

// The sets' pictures: sets 0..5, then the Pro lane's as set 6.
using SetPictures = std::vector<BandedPicture>;
// The index is not checked, so callers must pass 0 to 6. The reference leads to static storage
// that is not resized after it is built, so pictures handed out from it stay in place.
SetPictures& setPictures(int set) {
    static std::vector<SetPictures> sets = [] {
        std::vector<SetPictures> all(LaneArt::kTextureSets + 1);
        // Runs one past the table on purpose. For s = 6, palette(s) would clamp and repeat the
        // space skin, so the Pro palette is chosen instead.
        for (int s = 0; s <= LaneArt::kTextureSets; ++s) {
            for (int k = 0; k < LaneArt::kSetTextures; ++k) {
                all[static_cast<std::size_t>(s)].push_back(setPicture(s == LaneArt::kTextureSets ? proPalette() : palette(s), k));
            }
        }
        return all;
    }();
    return sets[static_cast<std::size_t>(set)];
}

// The caller owns the cache passed as into, and it must go with the same set on every call,
// because a filled cache is returned without being compared with the set.
const LaneArt::TextureSet& textureSet(int set, LaneArt::TextureSet& into, LaneArt::Painting when) {
    SetPictures& pictures = setPictures(set);
    // Fills the cache once; a second fill would append the same five textures again.
    if (into.empty()) {
        for (BandedPicture& p : pictures) into.push_back(p.texture());
    }
    // Kept outside the emptiness test so that a set first fetched with DuringLoad is still painted
    // when a later caller asks for Now.
    if (when == Painting::Now) {
        for (BandedPicture& p : pictures) p.painted();
    }
    return into;
}

// Declared early because paintingSteps needs it before its definition. It has to sit in the
// unnamed namespace, as the definition does, to name the same function.
BandedPicture& hallPicture(bool pro);


}  // namespace

const LaneArt::TextureSet& LaneArt::sceneTextureSet(int index, Painting when) {
    static std::array<TextureSet, kTextureSets> sets;
    // Clamping comes before both uses, so a bad index neither overruns the array nor reaches the
    // Pro set at 6.
    index = std::clamp(index, 0, kTextureSets - 1);
    return textureSet(index, sets[static_cast<std::size_t>(index)], when);
}

std::vector<std::function<void()>> LaneArt::paintingSteps(bool pro) {
    std::vector<std::function<void()>> steps;
    // The lane's own set and hall first (the classic lane dresses itself in set 0 and the judge puts
    // the equipped skin on; the Pro lane keeps its own), then the other skins' sets.
    const int own = pro ? kTextureSets : 0;
    for (BandedPicture& picture : setPictures(own)) addBands(steps, picture);
    addBands(steps, hallPicture(pro));
    for (int set = 0; set < kTextureSets; ++set) {
        // Skips set 0 for the classic lane, which leaves 5 + 1 + 25 = 31 pictures. For the Pro
        // lane own is 6, nothing is skipped, and the total is 5 + 1 + 30 = 36. The other lane's
        // hall is not queued in either case.
        if (set == own) continue;
        for (BandedPicture& picture : setPictures(set)) addBands(steps, picture);
    }
    return steps;
}

const std::vector<std::shared_ptr<Texture>>& LaneArt::digitTextures() {
    static std::vector<std::shared_ptr<Texture>> digits;
    // Painted together on the first call. The position in the list is the digit itself, with the
    // multiplier sign at 10.
    if (digits.empty()) {
        for (int d = 0; d < kDigitTextures; ++d) digits.push_back(ledDigit(d));
    }
    return digits;
}

// Paints a new texture on every call, so callers should keep the result. Scale must be at least 1,
// since texel positions are divided by it. Each character takes five dots and a blank column, with
// a one-dot margin around the text: "SCORE" at scale 1 is 5 * 6 + 1 = 31 by 9 texels.
std::shared_ptr<Texture> LaneArt::caption(const std::string& text, Color color, int scale) {
    const int cell = 6 * scale;
    const int w = std::max(1, static_cast<int>(text.size()) * cell + scale), h = 9 * scale;
    const auto& glyphs = font();
    auto t = paint(w, h, "Caption", [&](int x, int y) {
        // Converts texels to font dots and turns y over, because glyph rows start at the top. At
        // scale 2, x = 16 and y = 5 give gx = 7 and gy = 5: character 1, column 1, sixth row.
        const int gx = (x - scale) / scale, gy = 7 - 1 - (y - scale) / scale;
        const int ch = gx / 6, col = gx % 6;
        // The tests on x and y against scale are needed because integer division rounds toward
        // zero. At scale 2, x = 1 gives gx = 0, which would smear the first column into the
        // margin. Column 5 is the gap between characters.
        if (x < scale || y < scale || ch < 0 || ch >= static_cast<int>(text.size()) || col > 4 || gy < 0 || gy > 6) {
            return Color::clear();
        }
        // Lower-case text finds the capital glyphs. The cast to unsigned char matters because
        // toupper is undefined for negative values other than EOF.
        const auto it = glyphs.find(static_cast<char>(std::toupper(static_cast<unsigned char>(text[static_cast<std::size_t>(ch)]))));
        // An unknown character still takes up its cell, so the rest of the text keeps its place.
        if (it == glyphs.end()) return Color::clear();
        return it->second[static_cast<std::size_t>(gy)][col] == '1' ? color : Color::clear();
    }, false);
    // Keeps the dots square-edged when the caption is enlarged.
    t->filter = TextureFilter::Point;
    return t;
}

std::shared_ptr<Texture> LaneArt::smallCaption(const std::string& text, Color color) {
    auto t = caption(text, color, 1);
    // Changing the filter here affects no other caption, because caption has just made this
    // texture.
    t->filter = TextureFilter::Bilinear;
    return t;
}

namespace {

BandedPicture paintArcadeHall() {
    constexpr int W = 128, H = 256;
    return BandedPicture(W, H, "ArcadeHall", false, [](int x, int y) {
        // Height is measured from the bottom. The floor test comes last and covers rows 0 to 46,
        // so it replaces any light that fell there.
        const float v = static_cast<float>(y) / H;
        Color c = mix(hex(0x0E0A24), hex(0x3A1450), v);
        // neon strips along the hall's walls and ceiling
        if (std::abs(y - 200) < 2 || std::abs(y - 214) < 1) c = mix(c, hex(0xFF3FD2), 0.8f);
        if (std::abs(y - 60) < 2) c = mix(c, hex(0x27E0F2), 0.7f);
        // far lights out of focus
        const float bx = std::fmod(static_cast<float>(x) + 7.0f, 21.0f) - 10.5f, by = std::fmod(static_cast<float>(y), 37.0f) - 18.5f;
        // The glow fades with distance from the middle of a 21 by 37 cell: three texels away the
        // exponential is exp(-9 / 18), about 0.61, before the hash scales it.
        const float glow = std::exp(-(bx * bx + by * by) / 18.0f) * hash(x / 21, y / 37, 5);
        c = mix(c, hex(0xFFD27A), glow * 0.6f);
        // floor at the bottom
        if (v < 0.18f) c = mix(hex(0x181018), hex(0x2A1A2A), ((x / 16 + y / 16) % 2) ? 0.3f : 0.7f);
        return c;
    });
}

// Declared here because hallPicture builds both halls, while this painter is defined further down
// with the Pro lane.
BandedPicture paintTournamentHall();

// The first call creates both picture objects whichever hall is wanted. Later calls return the
// same objects, so a hall painted through paintingSteps is the one the background functions hand
// out.
BandedPicture& hallPicture(bool pro) {
    static BandedPicture classic = paintArcadeHall();
    static BandedPicture tournament = paintTournamentHall();
    return pro ? tournament : classic;
}

}  // namespace

std::shared_ptr<Texture> LaneArt::background(Painting when) {
    // Without Now, the texture may still be blank until the painting steps have run.
    return when == Painting::Now ? hallPicture(false).painted() : hallPicture(false).texture();
}

std::shared_ptr<Texture> LaneArt::tutorialArrow() {
    static std::shared_ptr<Texture> picture;
    if (picture) return picture;
    constexpr int W = 64, H = 128;
    picture = paint(W, H, "TutorialArrow", [](int x, int y) {
        // fx is measured from the centre line, and fy runs from the tail at 0 to the top at 1.
        const float fx = (static_cast<float>(x) + 0.5f) / W - 0.5f, fy = (static_cast<float>(y) + 0.5f) / H;
        float a = 0.0f;
        if (fy > 0.2f && fy < 0.72f && std::fabs(fx) < 0.09f) a = 1.0f;               // shaft
        // The half width shrinks from 0.35 at fy = 0.68 to nothing at 0.95. The shaft runs on to
        // 0.72, so the two overlap and leave no gap.
        if (fy >= 0.68f && fy < 0.95f && std::fabs(fx) < (0.95f - fy) * 1.3f) a = 1.0f;  // head
        // Halving the height stretches the mark along the arrow. On the centre line it reaches fy
        // = 0.30, past the shaft's start at 0.2, so the two join.
        const float dot = std::hypot(fx, (fy - 0.12f) * 0.5f);
        if (dot < 0.09f) a = 1.0f;                                                          // the finger's start
        if (dot >= 0.09f && dot < 0.12f) a = 0.5f;
        // Opacity grows from about 0.35 at the tail to 1 at the top, which shows the direction.
        // The colour is white even where clear, so the material alone sets the tint and filtered
        // edges do not darken.
        return Color::rgba(1.0f, 1.0f, 1.0f, a * (0.35f + 0.65f * fy));
    }, false);
    return picture;
}

std::shared_ptr<Texture> LaneArt::ballTexture() {
    static std::shared_ptr<Texture> picture;
    if (picture) return picture;
    picture = paint(64, 32, "Ball", [](int x, int y) {
        Color c = hex(0xF4F1EA);
        // Rows 14 to 18 form the red band, and the next test draws a dark line at rows 13 and 19.
        if (std::abs(y - 16) < 3) c = hex(0xD23A2A);
        if (std::abs(y - 16) == 3) c = hex(0x3A2A2A);
        return mix(c, Color::black(), 0.06f * noise(x / 4.0f, y / 4.0f, 16, 3));
    });
    return picture;
}

std::shared_ptr<Texture> LaneArt::glowDisc() {
    static std::shared_ptr<Texture> picture;
    if (picture) return picture;
    picture = paint(64, 64, "Glow", [](int x, int y) {
        const float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f, dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float ring = std::exp(-std::pow((r - 0.75f) * 7.0f, 2.0f));
        const float core = std::clamp(1.0f - r, 0.0f, 1.0f) * 0.35f;
        // Ring and core overlap: at r = 0.75 they add up to 1 + 0.0875, so the sum is clamped.
        // White lets each marker's material choose the colour.
        return Color::rgba(1.0f, 1.0f, 1.0f, std::clamp(ring + core, 0.0f, 1.0f));
    }, false);
    return picture;
}

// Returns the one shared object, so a texture or colour set on it shows on every ball that uses
// it.
const std::shared_ptr<Material>& LaneArt::ballMaterial() {
    static std::shared_ptr<Material> material;
    if (!material) {
        material = Material::lit(Color::white(), ballTexture());
        material->name = "BallMat";
    }
    return material;
}

// Takes the scene skin number, unlike sceneTextureSet: forest is accent 4 but texture set 3.
// Numbers outside 0 to 7 use the nearest end.
Color LaneArt::accent(int sceneSkin) {
    static const Color accents[kSceneSkins] = {hex(0xFFD23F), hex(0x27E0F2), hex(0xFF6FB0), hex(0xFF9A3C),
                                               hex(0x9CE35A), hex(0xFFB13B), hex(0x9FB4FF), hex(0xFFFFFF)};
    return accents[std::clamp(sceneSkin, 0, kSceneSkins - 1)];
}

// Needs at least five textures, as the list is indexed without a check. Each call makes new
// materials, so tiling or tint set on one result does not touch another, although the textures are
// shared.
std::vector<std::shared_ptr<Material>> LaneArt::sceneMaterials(const TextureSet& textures) {
    std::vector<std::shared_ptr<Material>> scene;
    const char* names[6] = {"SceneMat_Lane", "SceneMat_Cabinet", "SceneMat_Field", "SceneMat_Board", "SceneMat_Trim",
                            "SceneMat_Deck2"};
    for (int i = 0; i < 6; ++i) {
        // The sixth material goes back to texture 0. It is separate from the first so that the
        // field builder can give it its own tiling and tint.
        auto m = Material::lit(Color::white(), textures[static_cast<std::size_t>(i < 5 ? i : 0)]);
        m->name = names[i];
        scene.push_back(std::move(m));
    }
    return scene;
}

std::vector<std::shared_ptr<Material>> LaneArt::trailMaterials() {
    std::vector<std::shared_ptr<Material>> mats;
    for (int skin = 0; skin < kSceneSkins; ++skin) {
        // Additive blending brightens whatever lies behind the trail, and with culling off it
        // shows from both sides. The position in the list is the skin number.
        auto m = std::make_shared<Material>(accent(skin), Shading::Unlit, BlendMode::Additive);
        m->name = "Trail" + std::to_string(skin);
        m->cull = CullMode::Off;
        mats.push_back(std::move(m));
    }
    return mats;
}

// ---- the Pro lane ----

const LaneArt::TextureSet& LaneArt::proTextureSet(Painting when) {
    static TextureSet set;
    // kTextureSets doubles as the index of the Pro pictures, one past the six skins.
    return textureSet(kTextureSets, set, when);
}

namespace {

BandedPicture paintTournamentHall() {
    constexpr int W = 128, H = 256;
    return BandedPicture(W, H, "TournamentHall", true, [](int x, int y) {
        const float v = static_cast<float>(y) / H;
        Color c = mix(hex(0x05070E), hex(0x142040), v);
        // spotlight cones from the ceiling
        for (int k = 0; k < 3; ++k) {
            // The three cones are centred at x = 20, 64 and 108.
            const float cx = 20.0f + 44.0f * static_cast<float>(k);
            // Cones are narrow and bright at the top, wide and faint at the floor: the spread goes
            // from 4 to 30 texels while the strength falls from 0.6 to 0.25. Halfway up they are
            // 17 and 0.425.
            const float spread = 4.0f + (1.0f - v) * 26.0f;
            const float cone = std::exp(-std::pow((static_cast<float>(x) - cx) / spread, 2.0f)) * (0.25f + 0.35f * v);
            c = mix(c, hex(0xBFD4FF), cone * 0.5f);
        }
        // a banner of white chase lights along the far wall
        if (std::abs(y - 180) < 2 && (x / 4) % 2 == 0) c = mix(c, Color::white(), 0.85f);
        if (std::abs(y - 70) < 1) c = mix(c, hex(0x3A78E0), 0.8f);
        return c;
    });
}

}  // namespace

std::shared_ptr<Texture> LaneArt::proBackground(Painting when) {
    return when == Painting::Now ? hallPicture(true).painted() : hallPicture(true).texture();
}

// Has its own static, so a texture put on the Pro balls leaves the classic ones alone. Both
// materials carry the same name, so a search by name cannot tell them apart.
const std::shared_ptr<Material>& LaneArt::proBallMaterial() {
    static std::shared_ptr<Material> material;
    if (!material) {
        material = Material::lit(Color::white(), ballTexture());
        material->name = "BallMat";
    }
    return material;
}
