/*
 * Paints the hall's sprites and the ball textures from shapes and colours in code.
 * registerSprites() gives the shared UI atlas a name, a size and a painter for each sprite, with a
 * border for those that stretch, and add() skips names the atlas already holds, so several screens
 * may ask for the set. The painters work in canvas pixels with y pointing up, and later shapes
 * cover earlier ones, so the order of the calls is part of each picture. ballSkin() works apart
 * from the atlas: it makes a texture when first asked for it and keeps it.
 */
#include "game/scenes/HallArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteCanvas.h"
#include "engine/ui/UI.h"
#include "game/scenes/LaneScreenArt.h"
#include "game/scenes/TexturePainting.h"

using vt::Color;
using vt::Rect;
using vt::SpriteCanvas;
using vt::Vec2;

namespace {

constexpr float kPi = 3.14159265f;

using TexturePainting::mix;

// A framed arcade button: a gold rim, a dark line inside it, the face shaded from `low` to `high` and
// a soft shine over its upper half.
vt::SpritePainter framedButton(Color low, Color high) {
    // The colours are captured by value because the painter outlives this call.
    return [low, high](SpriteCanvas& c) {
        // Four shapes from the outside in, each leaving a ring of the one below: the gold shows
        // between insets 2 and 6. The radius shrinks by as much as the inset grows (20 at 0.5,
        // 14.5 at 6), which keeps the rings equally wide round the corners.
        c.fillRoundedRect(HallArt::inset(c, 0.5f), 20.0f, HallArt::hex(0x6B3A05));
        c.fillRoundedRectGradient(HallArt::inset(c, 2.0f), 18.5f, HallArt::hex(0xC98A16), HallArt::hex(0xFFE27A));
        c.fillRoundedRect(HallArt::inset(c, 6.0f), 14.5f, HallArt::hex(0x2A0E10));
        c.fillRoundedRectGradient(HallArt::inset(c, 8.0f), 12.5f, low, high);
        const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
        // On a 64-pixel button the shine covers x 12 to 52 and y 35.2 to 51, so it stays clear of
        // the face's edge at 56.
        c.fillRoundedRect(Rect{12.0f, h * 0.55f, w - 24.0f, h * 0.45f - 13.0f}, 8.0f, Color::rgba(1, 1, 1, 0.16f));
    };
}

void paintGear(SpriteCanvas& c, Color color) {
    const Vec2 centre{24.0f, 24.0f};
    std::vector<Vec2> teeth;
    // Sixteen steps alternate between radius 21 and 15, which makes eight teeth and eight gaps.
    // Each step is about 0.39 radians and its two points span 0.34 of it; the small rest becomes
    // the steep flank between tooth and gap.
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) / 16.0f * 2.0f * kPi;
        const float r = (i % 2 == 0) ? 21.0f : 15.0f;
        const float a0 = a - 0.17f, a1 = a + 0.17f;
        teeth.push_back(centre + Vec2{std::cos(a0), std::sin(a0)} * r);
        teeth.push_back(centre + Vec2{std::cos(a1), std::sin(a1)} * r);
    }
    c.fillPolygon(teeth, color);
    c.fillCircle(centre, 7.0f, Color::clear());
    // Clear the hub: paint it in the face colour of the button it sits on.
    c.fillCircle(centre, 7.0f, HallArt::hex(0x3A1850));
}

void paintSnowflake(SpriteCanvas& c, Color color, bool struck) {
    const Vec2 centre{24.0f, 24.0f};
    // Six arms 60 degrees apart, the first pointing straight up. For each, d runs along the arm
    // and n across it, so a stroke is a four-sided strip made from its two ends plus and minus
    // half its width along n.
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) / 6.0f * 2.0f * kPi + kPi / 2.0f;
        const Vec2 d{std::cos(a), std::sin(a)};
        const Vec2 n{-d.y, d.x};
        const Vec2 tip = centre + d * 20.0f;
        c.fillPolygon({centre + n * 1.6f, tip + n * 1.6f, tip - n * 1.6f, centre - n * 1.6f}, color);
        for (float along : {9.0f, 14.0f}) {
            const Vec2 at = centre + d * along;
            for (float side : {-1.0f, 1.0f}) {
                // The sum d + n * side has length 1.414, so 0.7071 brings it back to 1 and the
                // twig leaves the arm at 45 degrees. The outer twig starts at 14 and reaches about
                // 18.2 along the arm, short of the tip at 20.
                const Vec2 b = (d + n * side) * 0.7071f;
                const Vec2 bn{-b.y, b.x};
                const Vec2 end = at + b * 6.0f;
                c.fillPolygon({at + bn * 1.2f, end + bn * 1.2f, end - bn * 1.2f, at - bn * 1.2f}, color);
            }
        }
    }
    c.fillCircle(centre, 3.5f, color);
    if (struck) {
        const Vec2 a{6.0f, 42.0f}, b{42.0f, 6.0f};
        // (1, 1) times 0.7071 is the unit vector across the stroke from corner to corner; times 3
        // it is half the width, so the bar is 6 pixels thick. It is drawn last to lie over the
        // flake.
        const Vec2 n = Vec2{1.0f, 1.0f} * (0.7071f * 3.0f);
        c.fillPolygon({a + n, b + n, b - n, a - n}, HallArt::hex(0xE8463C));
    }
}

void paintGift(SpriteCanvas& c, bool lit) {
    const Color box = lit ? HallArt::hex(0xE8463C) : HallArt::hex(0x7A7480);
    const Color boxTop = lit ? HallArt::hex(0xFF7A5A) : HallArt::hex(0x9A94A0);
    const Color ribbon = lit ? HallArt::hex(0xFFD84A) : HallArt::hex(0xC8C2CC);
    c.fillRoundedRectGradient(Rect{8, 4, 48, 36}, 4.0f, box, boxTop);
    // The lid starts at y 38 while the box ends at 40, so no gap can show between them. Its
    // gradient runs the other way from the box's, which makes both lightest where they meet.
    c.fillRoundedRectGradient(Rect{4, 38, 56, 12}, 3.0f, boxTop, box);
    // The ribbon comes after box and lid because its upright band crosses both, from y 4 to 50.
    c.fillRect(Rect{28, 4, 8, 46}, ribbon);
    c.fillRect(Rect{4, 41, 56, 5}, ribbon);
    // The bow.
    c.fillPolygon({{32, 50}, {16, 60}, {14, 52}}, ribbon);
    c.fillPolygon({{32, 50}, {48, 60}, {50, 52}}, ribbon);
    // The knot is drawn last to cover the point where the two loops meet.
    c.fillCircle(Vec2{32, 51}, 3.5f, lit ? HallArt::hex(0xFFF1A0) : HallArt::hex(0xE0DCE4));
}

// `locked` turns only the frame grey. The face takes `low` and `high` as given, so a caller
// drawing a locked tile has to pass dull colours as well.
void paintLevelTile(SpriteCanvas& c, Color low, Color high, bool locked) {
    c.fillRoundedRect(HallArt::inset(c, 0.5f), 14.0f, HallArt::hex(0x4A2806));
    c.fillRoundedRectGradient(HallArt::inset(c, 2.0f), 12.5f, locked ? HallArt::hex(0x6E6878) : HallArt::hex(0xC98A16),
                              locked ? HallArt::hex(0x9C96A4) : HallArt::hex(0xFFE27A));
    c.fillRoundedRectGradient(HallArt::inset(c, 6.0f), 9.0f, low, high);
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fillRoundedRect(Rect{10.0f, h * 0.56f, w - 20.0f, h * 0.44f - 10.0f}, 6.0f, Color::rgba(1, 1, 1, 0.14f));
}

void paintLock(SpriteCanvas& c) {
    const Color metal = HallArt::hex(0xE7E2EC);
    c.strokeCircle(Vec2{12, 17}, 6.0f, 2.6f, metal);
    c.fillRect(Rect{3, 1, 18, 14}, Color::clear());
    // The body is drawn after the ring and reaches y 14, while the ring's foot lies near 11. So
    // the foot is hidden and the part standing out above looks like a shackle.
    c.fillRoundedRect(Rect{3, 1, 18, 13}, 2.5f, metal);
    c.fillCircle(Vec2{12, 8}, 2.2f, HallArt::hex(0x5A5462));
}

// The backdrop: rays from a light above the title over the deep purple of the lane's hall, darker at
// the edges and at the foot.
void paintBackground(SpriteCanvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Vec2 source{w * 0.5f, h * 0.72f};
    const Color deep = HallArt::hex(0x1E0B2E), mid = HallArt::hex(0x3A1456), ray = HallArt::hex(0x4A1C6A);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            // The half pixel takes the sample at the pixel's centre, which keeps the picture
            // symmetrical about the middle.
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const Vec2 d = p - source;
            const float angle = std::atan2(d.y, d.x);
            // Fourteen rays round the light, each swinging between 0 and 1. The factor has to be a
            // whole number: atan2 jumps from pi to -pi on the left of the light, and a fraction
            // would leave a visible seam there.
            const float rays = 0.5f + 0.5f * std::cos(angle * 14.0f);
            // Distance is measured in picture heights, so the factors below do not depend on the
            // canvas size. The base colour is fully dark from about 0.67 on, and the rays have
            // faded out at about 0.83.
            const float dist = std::sqrt(d.x * d.x + d.y * d.y) / h;
            Color col = mix(mid, deep, std::clamp(dist * 1.5f, 0.0f, 1.0f));
            col = mix(col, ray, rays * 0.55f * std::clamp(1.0f - dist * 1.2f, 0.0f, 1.0f));
            // A warm glow behind the title.
            col = mix(col, HallArt::hex(0x8A2E7A), std::clamp(0.55f - dist * 2.2f, 0.0f, 0.55f));
            // Vignette.
            const float ex = std::abs(p.x / w - 0.5f) * 2.0f, ey = std::abs(p.y / h - 0.5f) * 2.0f;
            // ex and ey run from 0 in the middle to 1 at the edges. A corner gives 2 * 0.35 - 0.1
            // = 0.6, the middle of a side 0.25, and the centre stays untouched. Mixed in last, so
            // it darkens the rays and the glow too.
            col = mix(col, HallArt::hex(0x0C0414), std::clamp((ex * ex + ey * ey) * 0.35f - 0.1f, 0.0f, 0.6f));
            c.setPixel(x, y, col);
        }
    }
}

// The title board: a navy sign in a gold frame ringed with bulbs, as over the lane.
void paintMarquee(SpriteCanvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fillRoundedRect(Rect{0.5f, 0.5f, w - 1, h - 1}, 18.0f, HallArt::hex(0x5A3004));
    c.fillRoundedRectGradient(Rect{3, 3, w - 6, h - 6}, 16.0f, HallArt::hex(0xC98A16), HallArt::hex(0xFFE27A));
    c.fillRoundedRectGradient(Rect{11, 11, w - 22, h - 22}, 10.0f, HallArt::hex(0x141A3C), HallArt::hex(0x28305E));
    // Bulbs all around.
    const float step = 22.0f;
    // At the registered width of 340 the row runs from 16 to 324 in 14 steps of 22, so both ends
    // are equally far from the edge. Another width needs another step to keep that. The bulbs sit
    // at 7 from the edge, the middle of the frame between 3 and 11.
    for (float x = 16.0f; x <= w - 16.0f; x += step) {
        for (float y : {7.0f, h - 7.0f}) {
            c.fillCircle(Vec2{x, y}, 4.2f, HallArt::hex(0xFFF4C0));
            c.fillCircle(Vec2{x, y}, 2.4f, Color::white());
        }
    }
    // The side rows start one step above the lower row and stop at least half a step below the
    // upper one, so the corners do not crowd. At a height of 116 they stand at 29, 51, 73 and 95,
    // with the upper row at 109.
    for (float y = 7.0f + step; y <= h - 7.0f - step * 0.5f; y += step) {
        for (float x : {7.0f, w - 7.0f}) {
            c.fillCircle(Vec2{x, y}, 4.2f, HallArt::hex(0xFFF4C0));
            c.fillCircle(Vec2{x, y}, 2.4f, Color::white());
        }
    }
}

}  // namespace

void HallArt::registerSprites() {
    vt::SpriteAtlas& atlas = vt::UI::atlas();
    // Every curve in framedButton ends within 20.5 pixels of the edge (inset plus radius), so a
    // border of 22 keeps the corners whole when a button is stretched. A larger radius there needs
    // a larger border here.
    const vt::SpriteBorder button{22, 22, 22, 22};
    HallArt::add(atlas, kButtonRed, 64, 64, framedButton(HallArt::hex(0x9E1C1C), HallArt::hex(0xE8483A)), button);
    HallArt::add(atlas, kButtonBlue, 64, 64, framedButton(HallArt::hex(0x17388E), HallArt::hex(0x3A78E6)), button);
    HallArt::add(atlas, kButtonGreen, 64, 64, framedButton(HallArt::hex(0x0E6B3A), HallArt::hex(0x2DBE66)), button);
    HallArt::add(atlas, kButtonOrange, 64, 64, framedButton(HallArt::hex(0xA4420C), HallArt::hex(0xF2902A)), button);
    HallArt::add(atlas, kButtonPurple, 64, 64, framedButton(HallArt::hex(0x2E1048), HallArt::hex(0x5E2A8A)), button);
    HallArt::add(atlas, kButtonGold, 64, 64, framedButton(HallArt::hex(0xB07410), HallArt::hex(0xF6C640)), button);
    HallArt::add(atlas, kButtonGrey, 64, 64, framedButton(HallArt::hex(0x3E3A46), HallArt::hex(0x77727F)), button);
    // The same rule as for the buttons: the curves end within 21 pixels, inside the border of 24.
    // The red line is what the inner face at inset 10 leaves of the shape at inset 7.
    HallArt::add(atlas, kPanel, 64, 64, [](SpriteCanvas& c) {
        c.fillRoundedRect(HallArt::inset(c, 0.5f), 20.0f, HallArt::hex(0x5A3004));
        c.fillRoundedRectGradient(HallArt::inset(c, 2.5f), 18.0f, HallArt::hex(0xC98A16), HallArt::hex(0xFFE27A));
        c.fillRoundedRect(HallArt::inset(c, 7.0f), 14.0f, HallArt::hex(0x8E1E1E));
        c.fillRoundedRectGradient(HallArt::inset(c, 10.0f), 11.0f, HallArt::hex(0x1E0B2E), HallArt::hex(0x3A1456));
    }, vt::SpriteBorder{24, 24, 24, 24});
    // With a radius of 15 on a height of 32 the ends are almost half circles, so the border leaves
    // only a narrow middle to stretch.
    HallArt::add(atlas, kPill, 48, 32, [](SpriteCanvas& c) {
        c.fillRoundedRect(HallArt::inset(c, 0.5f), 15.0f, HallArt::hex(0xC98A16));
        c.fillRoundedRectGradient(HallArt::inset(c, 2.5f), 13.0f, HallArt::hex(0x12081E), HallArt::hex(0x2A1040));
    }, vt::SpriteBorder{16, 15, 16, 15});
    // This painter computes every pixel, so its cost grows with the area. The size of 150 by 250
    // has the same 3 to 5 shape as the 480 by 800 at which the boot scene places it, so nothing is
    // distorted.
    HallArt::add(atlas, kBackground, 150, 250, paintBackground);
    HallArt::add(atlas, kMarquee, 340, 116, paintMarquee);
    HallArt::add(atlas, kTicket, 48, 32, [](SpriteCanvas& c) {
        c.fillRoundedRectGradient(Rect{2, 4, 44, 24}, 4.0f, HallArt::hex(0xE0721C), HallArt::hex(0xFFB347));
        c.fillCircle(Vec2{2, 16}, 5.0f, Color::clear());
        c.fillCircle(Vec2{46, 16}, 5.0f, Color::clear());
        // Five dots, at y 8 to 24 in steps of 4, mark the tear line; the star sits in the larger
        // part to the right of it.
        for (float y = 8.0f; y < 26.0f; y += 4.0f) c.fillRect(Rect{13, y, 2, 2}, HallArt::hex(0xFFF0C8));
        c.fillStar(Vec2{29, 16}, 8.0f, 3.6f, 5, HallArt::hex(0xFFF4C0));
    });
    HallArt::add(atlas, kPlus, 40, 40, [](SpriteCanvas& c) {
        c.fillCircle(Vec2{20, 20}, 19.0f, HallArt::hex(0x0B5A2C));
        c.fillCircle(Vec2{20, 20}, 17.0f, HallArt::hex(0x37C86E));
        c.fillRect(Rect{17, 9, 6, 22}, Color::white());
        c.fillRect(Rect{9, 17, 22, 6}, Color::white());
    });
    HallArt::add(atlas, kGear, 48, 48, [](SpriteCanvas& c) { paintGear(c, HallArt::hex(0xFFE9A8)); });
    HallArt::add(atlas, kSnowOn, 48, 48, [](SpriteCanvas& c) { paintSnowflake(c, HallArt::hex(0xE6F6FF), false); });
    HallArt::add(atlas, kSnowOff, 48, 48, [](SpriteCanvas& c) { paintSnowflake(c, HallArt::hex(0x8C86A0), true); });
    HallArt::add(atlas, kFlake, 16, 16, [](SpriteCanvas& c) {
        c.fillCircle(Vec2{8, 8}, 7.5f, Color::rgba(1, 1, 1, 0.25f));
        c.fillCircle(Vec2{8, 8}, 4.5f, Color::rgba(1, 1, 1, 0.95f));
    });
    // Two stars on one centre, the lighter one smaller, leave a dark outline. The inner radius
    // stays about 0.43 of the outer in both, so the points keep their shape; the level star below
    // is made the same way.
    HallArt::add(atlas, kStar, 48, 48, [](SpriteCanvas& c) {
        c.fillStar(Vec2{24, 23}, 22.0f, 9.5f, 5, HallArt::hex(0xB8740E));
        c.fillStar(Vec2{24, 23}, 18.0f, 7.8f, 5, HallArt::hex(0xFFD84A));
    });
    HallArt::add(atlas, kLevelStar, 24, 24, [](SpriteCanvas& c) {
        c.fillStar(Vec2{12, 11.5f}, 11.5f, 5.0f, 5, HallArt::hex(0x8A5A08));
        c.fillStar(Vec2{12, 11.5f}, 9.0f, 3.9f, 5, HallArt::hex(0xFFE04A));
    });
    HallArt::add(atlas, kCart, 48, 48, [](SpriteCanvas& c) {
        const Color col = HallArt::hex(0xFFE9A8);
        c.fillPolygon({{8, 36}, {42, 36}, {37, 18}, {13, 18}}, col);
        c.fillRect(Rect{2, 36, 9, 4}, col);
        c.fillCircle(Vec2{16, 10}, 4.5f, col);
        c.fillCircle(Vec2{34, 10}, 4.5f, col);
        c.fillRect(Rect{14, 16, 24, 3}, col);
    });
    HallArt::add(atlas, kWheel, 48, 48, [](SpriteCanvas& c) {
        const Color slices[2] = {HallArt::hex(0xE8463C), HallArt::hex(0xFFD84A)};
        c.fillCircle(Vec2{24, 24}, 22.0f, HallArt::hex(0x6B3A05));
        // Eight slices of 45 degrees. The number has to be even, or two slices of one colour would
        // meet where the circle closes. Their radius of 19.5 leaves a dark rim of 2.5 pixels from
        // the circle below.
        for (int i = 0; i < 8; ++i) {
            const float a0 = static_cast<float>(i) / 8.0f * 2.0f * kPi, a1 = static_cast<float>(i + 1) / 8.0f * 2.0f * kPi;
            std::vector<Vec2> slice{{24, 24}};
            // The arc is drawn as six straight pieces of 7.5 degrees, too short to show corners at
            // this size. The last point of a slice is at the same angle as the first of the next,
            // so they join without a gap.
            for (int k = 0; k <= 6; ++k) {
                const float a = a0 + (a1 - a0) * static_cast<float>(k) / 6.0f;
                slice.push_back(Vec2{24 + std::cos(a) * 19.5f, 24 + std::sin(a) * 19.5f});
            }
            c.fillPolygon(slice, slices[i % 2]);
        }
        c.fillCircle(Vec2{24, 24}, 4.5f, Color::white());
    });
    HallArt::add(atlas, kGames, 48, 48, [](SpriteCanvas& c) {
        const Color col = HallArt::hex(0xFFE9A8);
        // Four squares of 14 pixels with a gap of 4 and a margin of 8: 8 + 14 + 4 + 14 + 8 = 48.
        for (float x : {8.0f, 26.0f}) {
            for (float y : {8.0f, 26.0f}) c.fillRoundedRect(Rect{x, y, 14, 14}, 3.0f, col);
        }
    });
    HallArt::add(atlas, kClock, 48, 48, [](SpriteCanvas& c) {
        const Color col = HallArt::hex(0xFFE9A8);
        c.strokeCircle(Vec2{24, 22}, 17.0f, 4.0f, col);
        c.fillRoundedRect(Rect{20, 42, 8, 5}, 2.0f, col);
        c.fillRoundedRect(Rect{22.5f, 21, 3, 13}, 1.5f, col);
        c.fillPolygon({{23, 20}, {32, 14}, {34, 17}, {25, 23}}, col);
    });
    HallArt::add(atlas, kBack, 40, 40, [](SpriteCanvas& c) {
        const Color col = Color::white();
        // Seven points from the tip at the left round the shaft, mirrored about y 20.
        c.fillPolygon({{6, 20}, {20, 33}, {20, 25}, {34, 25}, {34, 15}, {20, 15}, {20, 7}}, col);
    });
    HallArt::add(atlas, kEffect, 96, 96, [](SpriteCanvas& c) {
        c.strokeCircle(Vec2{48, 48}, 40.0f, 8.0f, Color::rgba(1.0f, 0.95f, 0.7f, 0.55f));
        c.strokeCircle(Vec2{48, 48}, 44.0f, 3.0f, Color::rgba(1.0f, 1.0f, 1.0f, 0.85f));
    });
    HallArt::add(atlas, kBurst, 128, 128, [](SpriteCanvas& c) {
        c.fillStar(Vec2{64, 64}, 62.0f, 26.0f, 12, Color::rgba(1.0f, 0.85f, 0.3f, 0.75f));
        c.fillStar(Vec2{64, 64}, 44.0f, 18.0f, 8, Color::rgba(1.0f, 1.0f, 0.85f, 0.95f));
        c.fillCircle(Vec2{64, 64}, 14.0f, Color::white());
    });
    HallArt::add(atlas, kLock, 24, 24, paintLock);
    HallArt::add(atlas, kBarBack, 32, 20, [](SpriteCanvas& c) {
        c.fillRoundedRect(HallArt::inset(c, 0.5f), 9.5f, HallArt::hex(0xC98A16));
        c.fillRoundedRect(HallArt::inset(c, 2.5f), 7.5f, HallArt::hex(0x12081E));
    }, vt::SpriteBorder{11, 9, 11, 9});
    // Has the size of the bar's back and an inset of 3, just inside that sprite's gold line, which
    // ends at 2.5. Laid over the back at the same size, it leaves the line visible.
    HallArt::add(atlas, kBarFill, 32, 20, [](SpriteCanvas& c) {
        c.fillRoundedRectGradient(HallArt::inset(c, 3.0f), 7.0f, HallArt::hex(0xE07A10), HallArt::hex(0xFFE27A));
    });
    HallArt::add(atlas, kThumb, 40, 40, [](SpriteCanvas& c) {
        c.fillCircle(Vec2{20, 20}, 19.0f, HallArt::hex(0x6B3A05));
        c.fillCircle(Vec2{20, 20}, 17.0f, HallArt::hex(0xFFE27A));
        c.fillCircle(Vec2{20, 22}, 11.0f, HallArt::hex(0xFFF6D0));
    });
    // The normal and pressed tiles share their frame and differ only in the face, so swapping them
    // does not seem to move the tile.
    HallArt::add(atlas, kLevelNormal, 80, 80, [](SpriteCanvas& c) { paintLevelTile(c, HallArt::hex(0x17388E), HallArt::hex(0x3A78E6), false); });
    HallArt::add(atlas, kLevelClick, 80, 80, [](SpriteCanvas& c) { paintLevelTile(c, HallArt::hex(0x0E2462), HallArt::hex(0x24509E), false); });
    HallArt::add(atlas, kLevelDisable, 80, 80, [](SpriteCanvas& c) { paintLevelTile(c, HallArt::hex(0x38323F), HallArt::hex(0x5A5462), true); });
    HallArt::add(atlas, kGiftNormal, 64, 64, [](SpriteCanvas& c) { paintGift(c, true); });
    HallArt::add(atlas, kGiftDisable, 64, 64, [](SpriteCanvas& c) { paintGift(c, false); });
    HallArt::add(atlas, kGiftBgNormal, 96, 96, [](SpriteCanvas& c) {
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) / 12.0f * 2.0f * kPi;
            const Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
            // Twelve wedges, each widening from 6 pixels at the centre to 18 at a distance of 46.
            // The circle there gives each about 24 pixels, so gaps of about 6 stay open between
            // the rays.
            c.fillPolygon({Vec2{48, 48} + n * 3.0f, Vec2{48, 48} + d * 46.0f + n * 9.0f, Vec2{48, 48} + d * 46.0f - n * 9.0f,
                           Vec2{48, 48} - n * 3.0f},
                          Color::rgba(1.0f, 0.86f, 0.35f, 0.35f));
        }
        c.fillCircle(Vec2{48, 48}, 30.0f, Color::rgba(1.0f, 0.8f, 0.3f, 0.35f));
    });
    HallArt::add(atlas, kGiftBgDisable, 96, 96, [](SpriteCanvas& c) {
        c.fillCircle(Vec2{48, 48}, 30.0f, Color::rgba(0.5f, 0.45f, 0.6f, 0.3f));
    });
    // The settings switch is the lane's own, so both settings windows look alike.
    LaneScreenArt::registerSprites();
}

// Returns the skin for an index, painting it on the first request and handing out the same shared
// texture afterwards, so a change to its pixels would show wherever that skin is in use. An index
// outside 0 to 37 is moved to the nearest end: -1 gives skin 0 and 50 gives skin 37.
std::shared_ptr<vt::Texture> HallArt::ballSkin(int index) {
    static std::array<std::shared_ptr<vt::Texture>, 38> made;
    index = std::clamp(index, 0, static_cast<int>(made.size()) - 1);
    if (made[static_cast<std::size_t>(index)]) return made[static_cast<std::size_t>(index)];
    // Each skin: a base colour round the ball and a band of a second one; packages (26..37) add stars.
    static constexpr unsigned kBase[] = {0xF4F1EA, 0xE8463C, 0x3A78E6, 0x2DBE66, 0xF2902A, 0x9B4DE0, 0xFFD84A,
                                         0x1E1E28, 0xFF6FB0, 0x27E0F2, 0x9CE35A, 0xB0B0BC, 0x8A4A20, 0x0E6B3A};
    static constexpr unsigned kBand[] = {0xD23A2A, 0xFFFFFF, 0xFFD84A, 0x1E1E28, 0x3A78E6, 0xE8463C, 0x2DBE66};
    // The remainders keep both lookups inside their tables, whatever their lengths. Skin 8 takes
    // base entry 8 and band entry 25 % 7 = 4.
    const unsigned base = kBase[static_cast<std::size_t>(index) % std::size(kBase)];
    const unsigned band = kBand[static_cast<std::size_t>(index * 3 + 1) % std::size(kBand)];
    const bool stars = index >= 26;
    constexpr int w = 32, h = 16;
    auto t = std::make_shared<vt::Texture>(w, h);
    t->setName("BallSkin" + std::to_string(index));
    std::vector<std::uint8_t>& px = t->editPixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The height is 16, so the band covers the three rows 7, 8 and 9.
            unsigned rgb = std::abs(y - h / 2) < 2 ? band : base;
            // Stars take one pixel in seven, moved along by three from row to row so that they lie
            // scattered. They keep at least three rows from the middle, clear of the band.
            if (stars && ((x + y * 3) % 7 == 0) && std::abs(y - h / 2) >= 3) rgb = 0xFFF4C0;
            // Every fifth skin, starting with 3, gets upright stripes four pixels wide in the
            // band's colour. They come after the stars and cover them where both apply, as on skin
            // 28. Their period of 8 divides the width of 32, so they join up where the texture
            // repeats.
            if (index % 5 == 3 && (x / 4) % 2 == 0 && std::abs(y - h / 2) >= 2) rgb = band;
            // Four bytes for each pixel, row after row: red, green, blue and a full alpha.
            std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = static_cast<std::uint8_t>((rgb >> 16) & 0xFF);
            p[1] = static_cast<std::uint8_t>((rgb >> 8) & 0xFF);
            p[2] = static_cast<std::uint8_t>(rgb & 0xFF);
            p[3] = 255;
        }
    }
    t->wrap = vt::TextureWrap::Repeat;
    made[static_cast<std::size_t>(index)] = t;
    return t;
}

// Takes the colour as 0xRRGGBB: 0xFF8000 becomes about 1, 0.5 and 0. Bits above the lowest 24 are
// ignored, so transparency goes through `a`.
Color HallArt::hex(unsigned rgb, float a) {
    return Color::rgba(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                       static_cast<float>(rgb & 0xFF) / 255.0f, a);
}

// Takes the margin off all four sides: 6 on a 64 by 64 canvas gives a square of 52 starting at 6,
// 6. `by` has to stay below half the shorter side, or the size is no longer positive.
Rect HallArt::inset(const SpriteCanvas& c, float by) {
    return Rect{by, by, static_cast<float>(c.width()) - 2 * by, static_cast<float>(c.height()) - 2 * by};
}

void HallArt::add(vt::SpriteAtlas& atlas, std::string_view name, int w, int h, vt::SpritePainter painter,
                  vt::SpriteBorder border) {
    // The first registration of a name wins: a second one with another painter, size or border
    // changes nothing.
    if (atlas.contains(name)) return;
    atlas.add(std::string(name), w, h, std::move(painter), border);
}
