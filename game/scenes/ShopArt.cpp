/*
 * Paints small pictures on sprite canvases, pixel by pixel for the balls and from simple shapes
 * for the rest, and files them by name in the UI's atlas. Registration pairs a name and a size
 * with a painter, which the atlas runs later, so a painter must carry its own inputs. The painters
 * take y as growing upwards, and several measure from the canvas width alone, so their sizes must
 * stay square. Shapes are laid from back to front, which makes the order of calls part of the
 * picture.
 */
#include "game/scenes/ShopArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteCanvas.h"
#include "engine/ui/UI.h"
#include "game/foundation/GameDate.h"
#include "game/scenes/HallArt.h"
#include "game/scenes/TexturePainting.h"

using vt::Color;
using vt::Rect;
using vt::SpriteCanvas;
using vt::Vec2;

namespace {

constexpr float kPi = 3.14159265f;

using TexturePainting::scaled;

// A ball skin as a lit ball: the skin's own picture wrapped round a sphere, with a shine.
void paintBall(SpriteCanvas& c, int skin) {
    // The texture is sampled as a flat map: for a canvas pixel the loop finds the point on the
    // sphere's front, turns it into longitude and latitude, and shades the texel found there.
    const auto texture = HallArt::ballSkin(skin);
    const int tw = texture->width(), th = texture->height();
    const std::vector<std::uint8_t>& px = texture->pixels();
    // Two pixels stay free round the ball: a 72-pixel canvas gives a radius of 34. Width alone
    // sets it, so the canvas must not be lower than it is wide.
    const float r = static_cast<float>(c.width()) * 0.5f - 2.0f;
    const Vec2 centre{static_cast<float>(c.width()) * 0.5f, static_cast<float>(c.height()) * 0.5f};
    const Vec2 light{-0.45f, 0.55f};
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - centre.x) / r;
            const float dy = (static_cast<float>(y) + 0.5f - centre.y) / r;
            const float d2 = dx * dx + dy * dy;
            if (d2 > 1.0f) continue;
            // Height of the sphere's surface towards the viewer. The test above keeps d2 at 1 or
            // less, so the root is real.
            const float dz = std::sqrt(1.0f - d2);
            // The sphere turned a little, so its band and stars show as on a rolling ball.
            const float u = 0.5f + std::atan2(dx, dz) / (2.0f * kPi);
            // Latitude from -90 to 90 degrees fills v from 0 to 1. As dz is never negative, u runs
            // from 0.25 to 0.75, so the ball shows the middle half of the texture's width.
            const float v = 0.5f + std::asin(std::clamp(dy, -1.0f, 1.0f)) / kPi;
            // The clamps matter at the ends: v = 1 would give row th, one past the last. They also
            // need a texture of at least one pixel each way.
            const int tx = std::clamp(static_cast<int>(u * static_cast<float>(tw)), 0, tw - 1);
            const int ty = std::clamp(static_cast<int>(v * static_cast<float>(th)), 0, th - 1);
            // Four bytes a pixel, row after row; the fourth is ignored and the ball is painted
            // opaque.
            const std::uint8_t* p = &px[static_cast<std::size_t>((ty * tw + tx) * 4)];
            // The light's depth of 0.7 is added here, as the vector above holds just x and y.
            // Together they are close to unit length, so the term peaks near 1 and shade runs from
            // 0.35 to about 1.1; the min calls below bring bright channels back to 1.
            const float lambert = std::max(0.0f, dx * light.x + dy * light.y + dz * 0.7f);
            const float shade = 0.35f + 0.75f * lambert;
            Color col = Color::rgba(p[0] / 255.0f * shade, p[1] / 255.0f * shade, p[2] / 255.0f * shade, 1.0f);
            // The high power keeps the shine to a small spot: a dot product of 0.93, about the
            // largest here, adds 0.18, while 0.8 adds less than 0.005.
            const float shine = std::pow(std::max(0.0f, dx * light.x + dy * light.y + dz * 0.6f), 24.0f);
            col = Color::rgba(std::min(1.0f, col.r + shine), std::min(1.0f, col.g + shine), std::min(1.0f, col.b + shine), 1.0f);
            // Distance to the rim in pixels, used as coverage to smooth the outline. With r = 34,
            // a point at 0.985 of the radius is 0.51 pixels inside and is blended at about half
            // strength.
            const float edge = std::clamp((1.0f - std::sqrt(d2)) * r, 0.0f, 1.0f);
            c.blend(x, y, col, edge);
        }
    }
}

// Indexed by the zero-based scene number, for both the small pictures and sceneColour, so the two
// agree. paintScene indexes it without a clamp, so the number of scene skins must not pass eight.
constexpr unsigned kSceneColours[8] = {0xB8763A, 0x2F7FD0, 0x2DAE5E, 0xD04A8C, 0x7A4AD8, 0xE0A020, 0x20B8C8, 0xE04A30};

// A scene skin as a little lane seen from its foot: the wood in the skin's colour, rails, holes.
void paintScene(SpriteCanvas& c, int scene) {
    const Color base = HallArt::hex(kSceneColours[scene]);
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fillRoundedRect(HallArt::inset(c, 0.5f), 10.0f, HallArt::hex(0x4A2806));
    c.fillRoundedRectGradient(HallArt::inset(c, 3.0f), 8.0f, scaled(base, 0.35f), scaled(base, 0.6f));
    // The narrowing towards the top gives the perspective: on a 96-pixel canvas the lane is about
    // 61 pixels wide at its foot and 27 at its far end. The rails below follow the same slant.
    c.fillPolygon({{w * 0.18f, 6.0f}, {w * 0.82f, 6.0f}, {w * 0.64f, h - 8.0f}, {w * 0.36f, h - 8.0f}}, scaled(base, 1.15f));
    c.fillPolygon({{w * 0.22f, 6.0f}, {w * 0.26f, 6.0f}, {w * 0.38f, h - 8.0f}, {w * 0.36f, h - 8.0f}}, HallArt::hex(0xFFE27A, 0.8f));
    c.fillPolygon({{w * 0.74f, 6.0f}, {w * 0.78f, 6.0f}, {w * 0.64f, h - 8.0f}, {w * 0.62f, h - 8.0f}}, HallArt::hex(0xFFE27A, 0.8f));
    // Centre x, centre y and radius, as fractions of the canvas. The radii shrink up the lane to
    // match its perspective; the top hole gets a radius of 5.8 pixels at 96, plus a gold ring of
    // 2.
    const float holes[][3] = {{0.5f, 0.78f, 0.06f}, {0.42f, 0.6f, 0.07f}, {0.58f, 0.6f, 0.07f}, {0.5f, 0.42f, 0.08f}};
    for (const auto& hole : holes) {
        c.fillCircle(Vec2{w * hole[0], h * hole[1]}, w * hole[2] + 2.0f, HallArt::hex(0xFFE27A));
        c.fillCircle(Vec2{w * hole[0], h * hole[1]}, w * hole[2], HallArt::hex(0x12081E));
    }
    // The last scene, registered as Shop_Scene_08, also gets a star in its upper right corner.
    if (scene == 7) c.fillStar(Vec2{w * 0.82f, h * 0.82f}, 10.0f, 4.5f, 5, HallArt::hex(0xFFE27A));
}

void paintTab(SpriteCanvas& c, bool chosen, bool scene) {
    // The scene flag changes the colours of a chosen tab alone; an unchosen one looks the same for
    // both kinds.
    const Color low = chosen ? (scene ? HallArt::hex(0x138A44) : HallArt::hex(0xC04A10)) : HallArt::hex(0x3A2450);
    const Color high = chosen ? (scene ? HallArt::hex(0x3CD77C) : HallArt::hex(0xFF9A3A)) : HallArt::hex(0x5A3A78);
    c.fillRoundedRect(HallArt::inset(c, 0.5f), 16.0f, chosen ? HallArt::hex(0xFFE27A) : HallArt::hex(0x8C7A5A));
    // The face is inset 2.5 pixels more than the outline and its radius is 2.5 smaller, so the
    // gold edge keeps an even width round the corners.
    c.fillRoundedRectGradient(HallArt::inset(c, 3.0f), 13.5f, low, high);
}

void paintTicket(SpriteCanvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fillRoundedRect(Rect{2, h * 0.2f, w - 4, h * 0.6f}, 6.0f, HallArt::hex(0x6B3A05));
    c.fillRoundedRectGradient(Rect{4, h * 0.2f + 2, w - 8, h * 0.6f - 4}, 5.0f, HallArt::hex(0xE0A020), HallArt::hex(0xFFE27A));
    c.fillCircle(Vec2{4, h * 0.5f}, h * 0.12f, Color::clear());
    c.fillCircle(Vec2{w - 4, h * 0.5f}, h * 0.12f, Color::clear());
    c.fillStar(Vec2{w * 0.5f, h * 0.5f}, h * 0.2f, h * 0.09f, 5, HallArt::hex(0xC04A10));
}

void paintMoney(SpriteCanvas& c) {
    const float w = static_cast<float>(c.width());
    c.fillCircle(Vec2{w / 2, w / 2}, w / 2 - 1, HallArt::hex(0x6B3A05));
    c.fillCircle(Vec2{w / 2, w / 2}, w / 2 - 3, HallArt::hex(0x3CD77C));
    c.fillCircle(Vec2{w / 2, w / 2}, w / 2 - 7, HallArt::hex(0x138A44));
    // A dollar sign of bars.
    c.fillRect(Rect{w * 0.47f, w * 0.2f, w * 0.06f, w * 0.6f}, Color::white());
    // Top, middle and bottom bars, then the uprights: the left one joins the upper two bars and
    // the right one the lower two, which makes an S. Swapping the uprights would mirror it.
    c.fillRect(Rect{w * 0.33f, w * 0.66f, w * 0.34f, w * 0.07f}, Color::white());
    c.fillRect(Rect{w * 0.33f, w * 0.465f, w * 0.34f, w * 0.07f}, Color::white());
    c.fillRect(Rect{w * 0.33f, w * 0.27f, w * 0.34f, w * 0.07f}, Color::white());
    c.fillRect(Rect{w * 0.33f, w * 0.465f, w * 0.07f, w * 0.26f}, Color::white());
    c.fillRect(Rect{w * 0.6f, w * 0.27f, w * 0.07f, w * 0.26f}, Color::white());
}

// The preview's stand: a disc with a ring of lights, a different one bright in each of five frames.
void paintStand(SpriteCanvas& c, int phase) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Vec2 centre{w / 2, h * 0.5f};
    c.fillCircle(centre, w * 0.48f, HallArt::hex(0x6B3A05));
    c.fillCircle(centre, w * 0.46f, HallArt::hex(0x2A1040));
    c.fillCircle(centre, w * 0.36f, HallArt::hex(0x4A2A68));
    // Twenty lamps stand 18 degrees apart, and four of them, 90 degrees apart, are lit in a frame.
    // Phase 0 lights lamps 0, 5, 10 and 15; the next phase lights their neighbours, so frames
    // shown in order make the lights run round.
    for (int i = 0; i < 20; ++i) {
        const float a = static_cast<float>(i) / 20.0f * 2.0f * kPi;
        const bool lit = i % 5 == phase;
        c.fillCircle(centre + Vec2{std::cos(a), std::sin(a)} * (w * 0.41f), lit ? 5.0f : 3.5f,
                     lit ? HallArt::hex(0xFFF6B0) : HallArt::hex(0xC98A16, 0.8f));
    }
}

// In sector order, clockwise from the top. Sectors 1 and 5 share a colour, so a colour does not
// identify a sector.
constexpr unsigned kSectorColours[8] = {0x3A78E6, 0xE8463C, 0x2DBE66, 0xF2902A, 0x9B4DE0, 0xE8463C, 0xFFD84A, 0x27B0E0};

// The wheel: sector k drawn clockwise from the top by 45 k degrees, so that the wheel turned by a
// sector's angle brings that sector under the pointer.
void paintWheel(SpriteCanvas& c) {
    const float w = static_cast<float>(c.width());
    const Vec2 centre{w / 2, w / 2};
    const float r = w / 2 - 2.0f;
    c.fillCircle(centre, r + 1.5f, HallArt::hex(0x6B3A05));
    for (int k = 0; k < 8; ++k) {
        // Angles grow anticlockwise from the right, hence the quarter turn and the minus sign.
        // Sector 2 has its middle at 0 degrees, the right-hand side, and spans -22.5 to 22.5.
        const float mid = kPi / 2.0f - static_cast<float>(k) * kPi / 4.0f;
        const float a0 = mid - kPi / 8.0f, a1 = mid + kPi / 8.0f;
        std::vector<Vec2> slice{centre};
        // Thirteen points make twelve steps of 3.75 degrees, fine enough for the outer edge to
        // look round at this size.
        for (int s = 0; s <= 12; ++s) {
            const float a = a0 + (a1 - a0) * static_cast<float>(s) / 12.0f;
            slice.push_back(centre + Vec2{std::cos(a), std::sin(a)} * (r - 4.0f));
        }
        const Color col = HallArt::hex(kSectorColours[k]);
        c.fillPolygon(slice, col);
        // A lighter inner part gives the slices some depth.
        std::vector<Vec2> inner{centre};
        for (int s = 0; s <= 12; ++s) {
            const float a = a0 + (a1 - a0) * static_cast<float>(s) / 12.0f;
            inner.push_back(centre + Vec2{std::cos(a), std::sin(a)} * (r * 0.55f));
        }
        c.fillPolygon(inner, scaled(col, 1.2f));
    }
    // A pass of its own, after all the slices: a divider drawn with its sector could be half
    // covered by the neighbour painted next. The angle is the sector's anticlockwise edge, 112.5
    // degrees for sector 0.
    for (int k = 0; k < 8; ++k) {
        const float a = kPi / 2.0f - static_cast<float>(k) * kPi / 4.0f + kPi / 8.0f;
        const Vec2 d{std::cos(a), std::sin(a)};
        // At right angles to the divider; 1.5 pixels to either side make a strip three pixels
        // wide.
        const Vec2 n{-d.y, d.x};
        c.fillPolygon({centre + n * 1.5f, centre + d * (r - 4.0f) + n * 1.5f, centre + d * (r - 4.0f) - n * 1.5f,
                       centre - n * 1.5f},
                      HallArt::hex(0xFFE27A));
    }
    c.strokeCircle(centre, r - 2.0f, 4.0f, HallArt::hex(0xFFE27A));
    // The hub goes on after the dividers to hide the place where their ends overlap.
    c.fillCircle(centre, w * 0.09f, HallArt::hex(0x6B3A05));
    c.fillCircle(centre, w * 0.075f, HallArt::hex(0xFFE27A));
}

// A faint halo, the bulb itself and a white glint to the upper left, in that order.
void paintBulb(SpriteCanvas& c, Color col) {
    const float w = static_cast<float>(c.width());
    c.fillCircle(Vec2{w / 2, w / 2}, w / 2 - 0.5f, Color::rgba(col.r, col.g, col.b, 0.35f));
    c.fillCircle(Vec2{w / 2, w / 2}, w * 0.3f, col);
    c.fillCircle(Vec2{w * 0.42f, w * 0.58f}, w * 0.1f, Color::white());
}

}  // namespace

// Out-of-range numbers take the nearest end: -1 gives the first colour and 12 the eighth.
Color ShopArt::sceneColour(int scene) { return HallArt::hex(kSceneColours[std::clamp(scene, 0, 7)]); }

void ShopArt::registerSprites() {
    vt::SpriteAtlas& atlas = vt::UI::atlas();
    // Names count from 1 while skins count from 0, so skin 0 is Shop_Ball_1. The lambda copies i,
    // because the painter may run after the loop has ended.
    for (int i = 0; i < GameDate::ballSkinCount; ++i) {
        HallArt::add(atlas, "Shop_Ball_" + std::to_string(i + 1), 72, 72, [i](SpriteCanvas& c) { paintBall(c, i); });
    }
    for (int i = 0; i < GameDate::sceneSkinCount; ++i) {
        HallArt::add(atlas, "Shop_Scene_0" + std::to_string(i + 1), 96, 96, [i](SpriteCanvas& c) { paintScene(c, i); });
    }
    // The 18-pixel border holds the 16-pixel rounded corners, so stretching a tab leaves them in
    // shape and pulls just the middle.
    const vt::SpriteBorder tabBorder{18, 18, 18, 18};
    HallArt::add(atlas, "Shop_BuyModeBtnChoose", 64, 48, [](SpriteCanvas& c) { paintTab(c, true, false); }, tabBorder);
    HallArt::add(atlas, "Shop_BuyModeBtnUnChoose", 64, 48, [](SpriteCanvas& c) { paintTab(c, false, false); }, tabBorder);
    HallArt::add(atlas, "Shop_BuySceneModeBtnChoose", 64, 48, [](SpriteCanvas& c) { paintTab(c, true, true); }, tabBorder);
    HallArt::add(atlas, "Shop_BuySceneModeBtnUnChoose", 64, 48, [](SpriteCanvas& c) { paintTab(c, false, true); }, tabBorder);
    HallArt::add(atlas, "InGame_Ticket", 64, 64, paintTicket);
    HallArt::add(atlas, "InGame_Money", 48, 48, paintMoney);
    // These names start at 0, unlike the skins', and the number is also the phase that is lit.
    for (int i = 0; i < 5; ++i) {
        HallArt::add(atlas, "BallPreViewbg_" + std::to_string(i), 160, 160, [i](SpriteCanvas& c) { paintStand(c, i); });
    }
    HallArt::add(atlas, std::string(kNothing), 8, 8, [](SpriteCanvas& c) { c.clear(Color::clear()); });
    HallArt::add(atlas, std::string(kRow), 64, 48, [](SpriteCanvas& c) {
        c.fillRoundedRect(HallArt::inset(c, 0.5f), 14.0f, HallArt::hex(0xC98A16));
        c.fillRoundedRectGradient(HallArt::inset(c, 2.5f), 12.0f, HallArt::hex(0x2A1040), HallArt::hex(0x4A2A68));
    }, vt::SpriteBorder{16, 16, 16, 16});
    HallArt::add(atlas, std::string(kBadge), 48, 32, [](SpriteCanvas& c) {
        c.fillRoundedRect(HallArt::inset(c, 0.5f), 12.0f, HallArt::hex(0x6B3A05));
        c.fillRoundedRectGradient(HallArt::inset(c, 2.0f), 10.0f, HallArt::hex(0xC02A50), HallArt::hex(0xFF5A7A));
    }, vt::SpriteBorder{14, 14, 14, 14});
    HallArt::add(atlas, std::string(kCheck), 40, 40, [](SpriteCanvas& c) {
        c.fillCircle(Vec2{20, 20}, 19.0f, HallArt::hex(0x138A44));
        // The short arm and the long arm share the edge from (13, 11) to (17, 15), so the tick has
        // no gap at its foot. The third piece thickens the short arm.
        c.fillPolygon({{9, 21}, {13, 25}, {17, 15}, {13, 11}}, Color::white());
        c.fillPolygon({{13, 11}, {17, 15}, {31, 29}, {27, 33}}, Color::white());
        c.fillPolygon({{10, 20}, {14, 16}, {18, 20}, {14, 24}}, Color::white());
    });
    // Just a stroke with no fill, so whatever lies beneath the frame stays visible.
    HallArt::add(atlas, std::string(kChosenFrame), 48, 48, [](SpriteCanvas& c) {
        c.strokeRoundedRect(HallArt::inset(c, 2.0f), 10.0f, 4.0f, HallArt::hex(0x3CD77C));
    }, vt::SpriteBorder{14, 14, 14, 14});
    HallArt::add(atlas, std::string(kStoreLight), 64, 64, [](SpriteCanvas& c) {
        c.fillStar(Vec2{32, 32}, 30.0f, 12.0f, 8, Color::rgba(1.0f, 0.9f, 0.4f, 0.55f));
    });
    HallArt::add(atlas, std::string(kMagnifier), 40, 40, [](SpriteCanvas& c) {
        c.strokeCircle(Vec2{17, 23}, 11.0f, 4.0f, Color::white());
        // The handle starts about 10 pixels from the lens's centre, within the ring's radius of
        // 11, so the two join.
        c.fillPolygon({{23, 15}, {27, 19}, {37, 7}, {33, 3}}, Color::white());
    });
    HallArt::add(atlas, std::string(kVideo), 48, 36, [](SpriteCanvas& c) {
        c.fillRoundedRect(Rect{2, 4, 32, 28}, 5.0f, Color::white());
        c.fillPolygon({{34, 18}, {46, 8}, {46, 28}}, Color::white());
        c.fillPolygon({{13, 11}, {13, 25}, {24, 18}}, HallArt::hex(0xC04A10));
    });
    HallArt::add(atlas, std::string(kWheel), 256, 256, paintWheel);
    HallArt::add(atlas, std::string(kWheelRim), 96, 96, [](SpriteCanvas& c) {
        c.fillCircle(Vec2{48, 48}, 47.0f, HallArt::hex(0x6B3A05));
        c.fillCircle(Vec2{48, 48}, 44.0f, HallArt::hex(0xC98A16));
        c.fillCircle(Vec2{48, 48}, 40.0f, HallArt::hex(0x2A0E10));
    });
    HallArt::add(atlas, std::string(kPointer), 48, 64, [](SpriteCanvas& c) {
        // The tip is at y = 2, so the pointer aims downwards, as needed above the wheel, where
        // sector 0 is at the top.
        c.fillPolygon({{24, 2}, {44, 50}, {4, 50}}, HallArt::hex(0x6B3A05));
        c.fillPolygon({{24, 8}, {39, 46}, {9, 46}}, HallArt::hex(0xFFE27A));
        c.fillCircle(Vec2{24, 48}, 12.0f, HallArt::hex(0xE8463C));
        c.fillCircle(Vec2{24, 48}, 5.0f, Color::white());
    });
    HallArt::add(atlas, std::string(kBulbRed), 24, 24, [](SpriteCanvas& c) { paintBulb(c, HallArt::hex(0xFF5A4A)); });
    HallArt::add(atlas, std::string(kBulbYellow), 24, 24, [](SpriteCanvas& c) { paintBulb(c, HallArt::hex(0xFFE27A)); });
    HallArt::add(atlas, std::string(kHint), 48, 48, [](SpriteCanvas& c) {
        c.fillCircle(Vec2{24, 28}, 15.0f, HallArt::hex(0xFFE27A));
        // The socket reaches up to y = 15 and the glass down to 13, an overlap that closes the
        // join.
        c.fillRect(Rect{17, 6, 14, 9}, HallArt::hex(0xB0B0BC));
        c.fillRect(Rect{19, 3, 10, 3}, HallArt::hex(0x8A8A96));
        c.fillCircle(Vec2{20, 32}, 4.0f, Color::white());
    });
    HallArt::add(atlas, std::string(kLotteryTicket), 64, 48, [](SpriteCanvas& c) {
        c.fillRoundedRect(Rect{2, 6, 60, 36}, 6.0f, HallArt::hex(0x6B3A05));
        c.fillRoundedRectGradient(Rect{4, 8, 56, 32}, 5.0f, HallArt::hex(0x9B4DE0), HallArt::hex(0xD08AFF));
        c.fillStar(Vec2{32, 24}, 11.0f, 5.0f, 5, HallArt::hex(0xFFE27A));
        // Five dashes from y = 10 to 34 form a tear line; the last ends at 37, inside the face,
        // which ends at 40.
        for (float y = 10.0f; y < 40.0f; y += 6.0f) c.fillRect(Rect{14, y, 2, 3}, HallArt::hex(0xFFE27A));
    });
    HallArt::add(atlas, std::string(kRays), 128, 128, [](SpriteCanvas& c) {
        for (int i = 0; i < 16; ++i) {
            const float a = static_cast<float>(i) / 16.0f * 2.0f * kPi;
            const Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
            // A ray widens from 4 pixels at the centre to 20 at its end. Neighbouring ends are
            // about 24 pixels apart, so gaps remain between them, and the far corners lie some 63
            // pixels out, just within the canvas's half-width of 64.
            c.fillPolygon({Vec2{64, 64} + n * 2.0f, Vec2{64, 64} + d * 62.0f + n * 10.0f, Vec2{64, 64} + d * 62.0f - n * 10.0f,
                           Vec2{64, 64} - n * 2.0f},
                          Color::rgba(1.0f, 0.86f, 0.35f, 0.3f));
        }
    });
}
