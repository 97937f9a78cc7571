/*
 * Checks how pictures are packed onto shared pages, from the bare rectangle packer through the
 * atlas to the canvas that pictures are painted on. In the atlas, add records a name and a
 * painter, sprite looks the name up, and place finds room on a page and runs the painter there the
 * first time. The tests follow that order, since a picture has no page before it is placed. Errors
 * collect in a log shared by the whole program, so the tests that count them clear it before and
 * after.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/SkylinePacker.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteCanvas.h"

namespace vt {
namespace {

// The seed is fixed, so each run tries the same sizes. Sides average 32, so 400 rectangles ask for
// about six times the area of the page, and many have to be refused.
TEST(SkylinePacker, PlacedRectanglesNeverOverlapAndStayOnThePage) {
    SkylinePacker packer(256);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(4, 60);
    std::vector<Rect> placed;
    for (int i = 0; i < 400; ++i) {
        const int w = side(rng);
        const int h = side(rng);
        const auto spot = packer.place(w, h);
        // A refusal concerns this size only; a smaller rectangle may still fit later, so the loop
        // goes on.
        if (!spot) continue;
        const Rect r{static_cast<float>(spot->x), static_cast<float>(spot->y), static_cast<float>(w), static_cast<float>(h)};
        ASSERT_GE(r.x, 0.0f);
        ASSERT_GE(r.y, 0.0f);
        ASSERT_LE(r.x + r.width, 256.0f);
        ASSERT_LE(r.y + r.height, 256.0f);
        for (const Rect& o : placed) {
            // Two rectangles are apart when one lies wholly beyond the other along x or y.
            // Touching edges count as apart, so tight packing is allowed.
            const bool apart = r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height || o.y >= r.y + r.height;
            ASSERT_TRUE(apart);
        }
        placed.push_back(r);
    }
    // The page fills up well before it refuses.
    float area = 0.0f;
    for (const Rect& r : placed) area += r.width * r.height;
    EXPECT_GT(area, 0.6f * 256.0f * 256.0f);
    // Wider than the page itself, so it must be refused however much room is left.
    EXPECT_FALSE(packer.place(300, 10));
}

TEST(SpriteAtlas, PicturesArePaintedWhenFirstPlacedAndKeepTheirPixels) {
    SpriteAtlas atlas(128);
    int painted = 0;
    ASSERT_TRUE(atlas.add("InGame_Ticket", 20, 10, [&painted](SpriteCanvas& c) {
        ++painted;
        c.fillRect(Rect{0, 0, 10, 10}, Color::rgba(1, 0, 0));
        c.fillRect(Rect{10, 0, 10, 10}, Color::rgba(0, 0, 1));
    }));
    const AtlasSprite& s = atlas.sprite("InGame_Ticket");
    EXPECT_EQ(painted, 0);  // registering only records the name
    EXPECT_EQ(s.page, -1);
    const AtlasSprite& placed = atlas.place(s);
    EXPECT_EQ(painted, 1);
    // Placing again must find the picture already there and leave the painter alone.
    atlas.place(s);
    EXPECT_EQ(painted, 1);
    ASSERT_EQ(placed.page, 0);
    const Texture& page = *atlas.pages()[0]->texture;
    // The left ten columns are red and the right ten blue. Columns 2 and 17 lie well inside each
    // half, so a shifted or mirrored copy would show.
    EXPECT_EQ(page.pixel(placed.x + 2, placed.y + 5), Color::rgba(1, 0, 0, 1));
    EXPECT_EQ(page.pixel(placed.x + 17, placed.y + 5), Color::rgba(0, 0, 1, 1));
    // The edges are copied one pixel out, so filtering at the border reads the picture itself.
    EXPECT_EQ(page.pixel(placed.x - 1, placed.y + 5), Color::rgba(1, 0, 0, 1));
    // The uv covers the 20 painted columns only, without the copied border.
    EXPECT_NEAR(placed.uv.width, 20.0f / 128.0f, 1e-6f);
}

// At most two by two pictures of 30 fit on a page of 64, so twelve of them need at least three
// pages.
TEST(SpriteAtlas, PagesAreAddedWhenOneIsFull) {
    SpriteAtlas atlas(64);
    for (int i = 0; i < 12; ++i) {
        atlas.add("Shop_Ball_" + std::to_string(i + 1), 30, 30, [](SpriteCanvas& c) { c.clear(Color::white()); });
        atlas.place(atlas.sprite("Shop_Ball_" + std::to_string(i + 1)));
    }
    EXPECT_GE(atlas.pages().size(), 3u);
    EXPECT_EQ(atlas.placedCount(), 12u);
}

// Both lookups give the very same placeholder entry, and two lookups of one name leave a single
// error.
TEST(SpriteAtlas, AnUnknownNameIsLoggedOnceAndDrawnAsThePlaceholder) {
    Log::clearErrors();
    SpriteAtlas atlas;
    const AtlasSprite& a = atlas.sprite("Main_Gift_Normal");
    const AtlasSprite& b = atlas.sprite("Main_Gift_Normal");
    EXPECT_EQ(a.name, SpriteAtlas::kMissing);
    EXPECT_EQ(&a, &b);
    ASSERT_EQ(Log::errors().size(), 1u);
    EXPECT_NE(Log::errors()[0].find("Main_Gift_Normal"), std::string::npos);
    // Registered later, the name is found.
    const auto before = atlas.revision();
    atlas.add("Main_Gift_Normal", 32, 32, [](SpriteCanvas& c) { c.fillCircle({16, 16}, 15, Color::white()); });
    // An earlier lookup of this name gave the placeholder, so the revision must grow to show that
    // lookups may now answer differently.
    EXPECT_GT(atlas.revision(), before);
    EXPECT_EQ(atlas.sprite("Main_Gift_Normal").width, 32);
    Log::clearErrors();
}

// The three errors come from a name used twice, a width of 0, and 3 bytes of data, too few for
// four pixels. A null painter is accepted, and the refused duplicate leaves the first size, 8, in
// place.
TEST(SpriteAtlas, BadRegistrationsAreRefusedAndLogged) {
    Log::clearErrors();
    SpriteAtlas atlas;
    EXPECT_TRUE(atlas.add("Pause_OnBtn", 8, 8, nullptr));
    EXPECT_FALSE(atlas.add("Pause_OnBtn", 16, 16, nullptr));
    EXPECT_FALSE(atlas.add("Empty", 0, 5, nullptr));
    EXPECT_FALSE(atlas.addPixels("Short", 2, 2, std::vector<std::uint8_t>(3, 0)));
    EXPECT_EQ(Log::errors().size(), 3u);
    EXPECT_EQ(atlas.sprite("Pause_OnBtn").width, 8);
    Log::clearErrors();
}

// Packing goes on against the full 256 page size, so the sprite gets its page, while the page's
// texture is only one pixel wide and the painter is not called.
TEST(SpriteAtlas, WithoutPixelsOnlyPlacesArePacked) {
    SpriteAtlas atlas(256);
    atlas.setPixelsEnabled(false);
    bool painted = false;
    atlas.add("Big", 100, 100, [&painted](SpriteCanvas&) { painted = true; });
    const AtlasSprite& s = atlas.place(atlas.sprite("Big"));
    EXPECT_FALSE(painted);
    EXPECT_EQ(s.page, 0);
    EXPECT_EQ(atlas.pages()[0]->texture->width(), 1);
}

TEST(SpriteCanvas, ShapesHaveSmoothEdges) {
    SpriteCanvas c(32, 32);
    c.fillCircle({16, 16}, 10.2f, Color::white());
    EXPECT_FLOAT_EQ(c.pixel(16, 16).a, 1.0f);
    EXPECT_FLOAT_EQ(c.pixel(1, 1).a, 0.0f);
    // A pixel the edge crosses is partly covered.
    const float edge = c.pixel(26, 16).a;
    EXPECT_GT(edge, 0.1f);
    EXPECT_LT(edge, 0.9f);
    // Clear pixels beside the disc take its colour, so filtering its edge never darkens it.
    EXPECT_FLOAT_EQ(c.pixel(28, 16).r, 0.0f);
    // Only colour may spread, never coverage: the pixel next to the disc turns white but keeps
    // alpha 0, and the far corner keeps its black.
    c.bleedEdges();
    const Color outside = c.pixel(28, 16);
    EXPECT_FLOAT_EQ(outside.a, 0.0f);
    EXPECT_FLOAT_EQ(c.pixel(27, 16).a, 0.0f);
    EXPECT_FLOAT_EQ(c.pixel(27, 16).r, 1.0f);
    EXPECT_FLOAT_EQ(c.pixel(1, 1).r, 0.0f);
}

TEST(SpriteCanvas, GradientsAndStars) {
    SpriteCanvas c(40, 40);
    c.fillRoundedRectGradient(Rect{0, 0, 40, 40}, 8, Color::rgba(0, 0, 0), Color::rgba(1, 1, 1));
    // The first colour is at low y and the second at high y, so row 2 is nearly black and row 37
    // nearly white.
    EXPECT_LT(c.pixel(20, 2).r, 0.2f);
    EXPECT_GT(c.pixel(20, 37).r, 0.8f);
    EXPECT_FLOAT_EQ(c.pixel(0, 0).a, 0.0f);  // the corner is rounded off
    SpriteCanvas star(40, 40);
    star.fillStar({20, 20}, 18, 7, 5, Color::white());
    EXPECT_FLOAT_EQ(star.pixel(20, 20).a, 1.0f);
    // The tip is at y = 20 + 18 = 38, so row 36 is just inside it. The point (2, 38) is about 25
    // from the centre, outside the outer radius of 18.
    EXPECT_GT(star.pixel(20, 36).a, 0.5f);   // the top tip
    EXPECT_FLOAT_EQ(star.pixel(2, 38).a, 0.0f);
}

}  // namespace
}  // namespace vt
