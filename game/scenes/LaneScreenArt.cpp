/*
 * Paints small UI pictures from circles, rounded rectangles and polygons and stores them by name
 * in the shared UI atlas. registerSprites gives the atlas a name, a size and a painter for each
 * picture; mascot and toggle each serve two names, with a flag choosing the variant. Coordinates
 * lie within the sprite's own width and height, and a larger y is nearer the top. Later shapes
 * cover earlier ones, so the order of calls inside a painter sets the layering.
 * LaneScreenBuilder::build registers the names before it creates the widgets that use them.
 */
#include "game/scenes/LaneScreenArt.h"

#include <cmath>
#include <vector>

#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteCanvas.h"
#include "engine/ui/UI.h"

using vt::Color;
using vt::Rect;
using vt::SpriteCanvas;
using vt::Vec2;

namespace {

constexpr Color kInk = Color::rgba(0.16f, 0.06f, 0.2f);

// An arc of small discs from angle a0 to a1 (radians) on a circle: mouths and brows.
void arc(SpriteCanvas& c, Vec2 centre, float radius, float a0, float a1, float thickness, Color colour) {
    // Both ends are included, so 41 discs are drawn. They must overlap to read as a line: the
    // mascot's stripe, radius 48 over 2.4 radians, puts them about 2.9 apart at a diameter of 5. A
    // much larger or thinner arc needs more steps.
    const int steps = 40;
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / steps;
        c.fillCircle(Vec2{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, thickness * 0.5f, colour);
    }
}

// The mascot: a glossy orange lane ball with a face. At the end of a classic round (`happy`: out of
// balls, not beaten) it looks up open-mouthed, "oh, over already?", with a bead of sweat; a lost
// crazy level frowns with a tear.
void mascot(SpriteCanvas& c, bool happy) {
    const Vec2 centre{64.0f, 60.0f};
    c.fillCircle(Vec2{centre.x, 8.0f}, 34.0f, Color::rgba(0, 0, 0, 0.0f));
    // Shadow, body, shading and shine.
    for (int y = 0; y < 8; ++y) c.fillCircle(Vec2{64.0f, 10.0f}, 30.0f - static_cast<float>(y), Color::rgba(0, 0, 0, 0.04f));
    c.fillCircle(centre, 52.0f, happy ? Color::rgba(0.98f, 0.55f, 0.12f) : Color::rgba(0.55f, 0.5f, 0.85f));
    // The lighter disc is smaller and shifted up and left, which leaves a darker crescent of the
    // body colour at the lower right as shading.
    c.fillCircle(Vec2{centre.x - 6.0f, centre.y + 6.0f}, 44.0f, happy ? Color::rgba(1.0f, 0.68f, 0.2f) : Color::rgba(0.66f, 0.62f, 0.95f));
    c.fillCircle(Vec2{centre.x - 22.0f, centre.y + 26.0f}, 11.0f, Color::rgba(1, 1, 1, 0.7f));
    c.fillCircle(Vec2{centre.x - 8.0f, centre.y + 34.0f}, 4.0f, Color::rgba(1, 1, 1, 0.6f));
    // The lane ball's stripe.
    arc(c, centre, 48.0f, 3.5f, 5.9f, 5.0f, Color::rgba(1, 1, 1, 0.35f));
    // Eyes.
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 eye{centre.x + side * 17.0f, centre.y + 8.0f};
        c.fillCircle(eye, 11.0f, Color::white());
        // The pupil's shift sets the gaze, up when happy and down otherwise. At most it moves
        // about 3.4, and with its radius of 6.5 it stays inside the white of radius 11.
        const Vec2 pupil{eye.x + (happy ? 1.5f : 0.0f), eye.y + (happy ? 3.0f : -3.0f)};
        c.fillCircle(pupil, 6.5f, kInk);
        c.fillCircle(Vec2{pupil.x - 2.0f, pupil.y + 2.5f}, 2.2f, Color::white());
        if (!happy) {
            // Drooping brows.
            const float inner = eye.x - side * 9.0f, outer = eye.x + side * 9.0f;
            // `side` mirrors the brow, so t = 0 is the end nearer the nose for both eyes. The left
            // eye at x 47 gets a brow from x 56 to 38, its outer end 6 higher.
            for (int i = 0; i <= 12; ++i) {
                const float t = static_cast<float>(i) / 12.0f;
                c.fillCircle(Vec2{inner + (outer - inner) * t, eye.y + 14.0f + 6.0f * t}, 2.0f, kInk);
            }
        }
    }
    // Cheeks and mouth.
    if (happy) {
        // Raised brows, a small round mouth and a bead of sweat on the brow.
        for (const float side : {-1.0f, 1.0f}) arc(c, Vec2{centre.x + side * 17.0f, centre.y + 14.0f}, 13.0f, 1.1f, 2.05f, 3.0f, kInk);
        c.fillCircle(Vec2{centre.x, centre.y - 22.0f}, 8.0f, kInk);
        c.fillCircle(Vec2{centre.x, centre.y - 24.0f}, 4.0f, Color::rgba(0.75f, 0.2f, 0.25f));
        c.fillCircle(Vec2{centre.x + 40.0f, centre.y + 20.0f}, 5.0f, Color::rgba(0.55f, 0.85f, 1.0f, 0.95f));
        // The triangle's base corners lie inside the disc, so the two join into one drop without a
        // notch; the tear below is built the same way.
        c.fillPolygon({{centre.x + 35.5f, centre.y + 21.5f}, {centre.x + 40.0f, centre.y + 32.0f}, {centre.x + 44.5f, centre.y + 21.5f}},
                      Color::rgba(0.55f, 0.85f, 1.0f, 0.95f));
    } else {
        // These angles cover the top of the circle, so the middle of the mouth is higher than its
        // ends and it reads as a frown.
        arc(c, Vec2{centre.x, centre.y - 30.0f}, 13.0f, 0.6f, 2.54f, 4.0f, kInk);
        c.fillCircle(Vec2{centre.x + 24.0f, centre.y - 8.0f}, 4.5f, Color::rgba(0.45f, 0.8f, 1.0f, 0.95f));
        c.fillPolygon({{centre.x + 20.0f, centre.y - 7.0f}, {centre.x + 24.0f, centre.y + 2.0f}, {centre.x + 28.0f, centre.y - 7.0f}},
                      Color::rgba(0.45f, 0.8f, 1.0f, 0.95f));
    }
}

void toggle(SpriteCanvas& c, bool on) {
    const Color track = on ? Color::rgba(0.22f, 0.75f, 0.35f) : Color::rgba(0.45f, 0.42f, 0.5f);
    c.fillRoundedRect(Rect{2, 4, 92, 40}, 20.0f, Color::rgba(0, 0, 0, 0.35f));
    c.fillRoundedRect(Rect{2, 6, 92, 40}, 20.0f, track);
    // The two knob positions sit 22 either side of the middle, x 48, so the switch looks the same
    // mirrored.
    const Vec2 knob{on ? 70.0f : 26.0f, 26.0f};
    c.fillCircle(Vec2{knob.x, knob.y - 2.0f}, 17.0f, Color::rgba(0, 0, 0, 0.25f));
    c.fillCircle(knob, 17.0f, Color::white());
}

}  // namespace

void LaneScreenArt::registerSprites() {
    vt::SpriteAtlas& atlas = vt::UI::atlas();
    // This one name stands for the whole set: once it is present, nothing below is added.
    if (atlas.contains("VazoreBall")) return;
    atlas.add("VazoreBall", 128, 128, [](SpriteCanvas& c) { mascot(c, true); });
    atlas.add("VazoreBall_Lose", 128, 128, [](SpriteCanvas& c) { mascot(c, false); });
    atlas.add("Pause_OnBtn", 96, 48, [](SpriteCanvas& c) { toggle(c, true); });
    atlas.add("Pause_OffBtn", 96, 48, [](SpriteCanvas& c) { toggle(c, false); });
    atlas.add("Icon_Pause", 48, 48, [](SpriteCanvas& c) {
        c.fillRoundedRect(Rect{12, 10, 9, 28}, 3.0f, Color::white());
        c.fillRoundedRect(Rect{27, 10, 9, 28}, 3.0f, Color::white());
    });
    atlas.add("Icon_Help", 48, 48, [](SpriteCanvas& c) {
        // The hook runs from its lower end, over the right and the top, to the left side. The stem
        // below meets its lower end, and the dot stays clear of the stem.
        arc(c, Vec2{24, 30}, 9.0f, -1.3f, 3.3f, 5.0f, Color::white());
        c.fillRoundedRect(Rect{21.5f, 15, 5, 10}, 2.0f, Color::white());
        c.fillCircle(Vec2{24, 9}, 3.2f, Color::white());
    });
    atlas.add("Icon_Clock", 48, 48, [](SpriteCanvas& c) {
        // The face is white so that a widget can choose the colour; the Speedball clock passes
        // gold.
        c.strokeCircle(Vec2{24, 22}, 17.0f, 4.0f, Color::white());
        c.fillRoundedRect(Rect{20, 42, 8, 5}, 2.0f, Color::white());
        c.fillRoundedRect(Rect{22.5f, 21, 3, 13}, 1.5f, Color::white());
        c.fillPolygon({{23, 20}, {32, 14}, {34, 17}, {25, 23}}, Color::white());
    });
    atlas.add("Icon_Gift", 64, 64, [](SpriteCanvas& c) {
        c.fillRoundedRect(Rect{8, 4, 48, 34}, 5.0f, Color::rgba(0.9f, 0.2f, 0.3f));
        c.fillRoundedRect(Rect{4, 36, 56, 12}, 4.0f, Color::rgba(1.0f, 0.32f, 0.4f));
        c.fillRect(Rect{28, 4, 8, 44}, Color::rgba(1.0f, 0.86f, 0.35f));
        c.fillCircle(Vec2{24, 54}, 8.0f, Color::rgba(1.0f, 0.86f, 0.35f));
        c.fillCircle(Vec2{40, 54}, 8.0f, Color::rgba(1.0f, 0.86f, 0.35f));
        // Smaller discs in the box's red turn the two gold discs into loops of the bow. They are
        // opaque, not real holes.
        c.fillCircle(Vec2{24, 54}, 3.5f, Color::rgba(0.9f, 0.2f, 0.3f));
        c.fillCircle(Vec2{40, 54}, 3.5f, Color::rgba(0.9f, 0.2f, 0.3f));
    });
    atlas.add("Icon_Ticket", 64, 40, [](SpriteCanvas& c) {
        c.fillRoundedRect(Rect{2, 4, 60, 32}, 6.0f, Color::rgba(1.0f, 0.8f, 0.25f));
        c.fillCircle(Vec2{2, 20}, 7.0f, Color::rgba(0, 0, 0, 0));
        // Five dashes, at y 8, 14, 20, 26 and 32, each 3 high with gaps of 3, form the tear line.
        for (int y = 8; y < 34; y += 6) c.fillRect(Rect{44, static_cast<float>(y), 2, 3}, Color::rgba(0.6f, 0.35f, 0.05f));
        c.fillStar(Vec2{24, 20}, 10.0f, 4.5f, 5, Color::rgba(0.85f, 0.35f, 0.05f));
    });
    atlas.add("Icon_Video", 48, 48, [](SpriteCanvas& c) {
        c.fillRoundedRect(Rect{4, 10, 30, 28}, 5.0f, Color::white());
        c.fillPolygon({{32, 24}, {44, 14}, {44, 34}}, Color::white());
    });
    atlas.add("Icon_Check", 48, 48, [](SpriteCanvas& c) {
        c.fillCircle(Vec2{24, 24}, 22.0f, Color::rgba(0.22f, 0.75f, 0.35f));
        // The short and the long stroke share the corner (20, 16), where the tick turns.
        c.fillPolygon({{12, 25}, {20, 16}, {23, 20}, {15, 29}}, Color::white());
        c.fillPolygon({{20, 16}, {37, 33}, {33, 37}, {17, 21}}, Color::white());
    });
    atlas.add("Confetti", 16, 24, [](SpriteCanvas& c) { c.fillRoundedRect(Rect{1, 1, 14, 22}, 3.0f, Color::white()); });
    // A pointing hand seen from its back: the index finger up, the thumb out to the left, the other
    // three fingers curled into the palm; outlined so it reads on the light lane and the dark panel.
    atlas.add("Icon_Hand", 64, 64, [](SpriteCanvas& c) {
        // Draws the whole silhouette, with its rounded shapes and discs widened by `grow` on every
        // side. Corner radii grow too, so the finger's radius stays half its width and its tip
        // stays round.
        const auto hand = [&c](float grow, Color colour) {
            c.fillRoundedRect(Rect{23 - grow, 24 - grow, 11 + 2 * grow, 38 + 2 * grow}, 5.5f + grow, colour);  // index finger
            c.fillRoundedRect(Rect{19 - grow, 3 - grow, 31 + 2 * grow, 31 + 2 * grow}, 9.0f + grow, colour);   // palm
            for (int k = 0; k < 3; ++k) {                                                                        // curled fingers
                // Each curled finger sits 5.5 further right and 2 lower than the one before, close
                // enough for the discs to overlap.
                c.fillCircle(Vec2{38.5f + 5.5f * static_cast<float>(k), 31.0f - 2.0f * static_cast<float>(k)}, 5.2f + grow, colour);
            }
            c.fillPolygon({{20 - grow, 10 - grow}, {7 - grow, 24}, {11, 29 + grow}, {24 + grow, 19}}, colour);  // thumb
            c.fillCircle(Vec2{9.0f, 26.5f}, 3.6f + grow, colour);
        };
        // The dark, wider hand must come first: the white one then covers all but a rim of about
        // 2.2, which is the outline.
        hand(2.2f, Color::rgba(0.22f, 0.1f, 0.32f));
        hand(0.0f, Color::white());
        // Creases between the curled fingers and along the thumb.
        const Color crease = Color::rgba(0.72f, 0.68f, 0.78f);
        // The creases and the nail come after both passes, or the white hand would cover them.
        c.fillRect(Rect{35.5f, 22, 1.2f, 8}, crease);
        c.fillRect(Rect{41, 21, 1.2f, 7}, crease);
        c.fillPolygon({{20, 14}, {13, 23}, {14.2f, 24}, {21, 15.5f}}, crease);
        c.fillRoundedRect(Rect{25.5f, 52, 6, 6}, 2.5f, Color::rgba(0.9f, 0.86f, 0.94f));  // the nail
    });
}
