/*
 * Checks text on its way from font bytes and UTF-8 to laid out and drawn glyphs. Label tests
 * compare a label's layout with widths added up separately from the font's advances and kerning,
 * and call fill() on a geometry of their own, so they need no frame. The tests with bad font data
 * build their own atlas and Font, leaving the one behind UI::font() alone. The error log is shared
 * between tests, so these clear it before counting and again when done.
 */
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UITestFixture.h"

namespace vt {
namespace {

class LabelTest : public UITestFixture {
protected:
    UILabel* makeLabel(std::string text, int size) {
        GameObject* o = GameObject::create("Label", &root->gameObject());
        return o->addComponent<UILabel>(std::move(text), size);
    }
    // The printed width of one line, from the font's own advances and kerning.
    float lineWidth(std::u32string_view text, int size) {
        Font& font = UI::font();
        float pen = 0.0f;
        float end = 0.0f;
        char32_t previous = 0;
        for (char32_t c : text) {
            // Kerning belongs to a pair, so the first character has none; previous == 0 marks that
            // case. Advances 10 and 8 with kerning -1 give 0 + 10 = 10, then 9 + 8 = 17.
            const float x = pen + (previous ? font.kerning(previous, c, size) : 0.0f);
            end = x + font.glyph(c, size).advance;
            pen = end;
            previous = c;
        }
        // This is where the pen stops after the last advance, which need not be the edge of the
        // ink.
        return end;
    }
    // The box around what a label draws, in its own space.
    Rect drawnBounds(UILabel* label) {
        UIGeometry g;
        label->fill(g, 1.0f);
        Vec2 lo{1e9f};
        Vec2 hi{-1e9f};
        for (const Vertex& v : g.vertices()) {
            lo = glm::min(lo, Vec2(v.position));
            hi = glm::max(hi, Vec2(v.position));
        }
        return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

TEST_F(LabelTest, TheFontIsDejaVuFromTheAssets) {
    ASSERT_TRUE(UI::font().loaded()) << "fonts/DejaVuSans.ttf missing under " << VANTREL_ASSETS;
    EXPECT_FALSE(UI::font().glyph(U'A', 20).missing);
}

TEST_F(LabelTest, ALabelTakesTheSizeOfItsText) {
    UILabel* label = makeLabel("Score: 420", 30);
    // One line is as tall as the font size, whatever letters it holds.
    EXPECT_FLOAT_EQ(label->printedSize().y, 30.0f);
    EXPECT_NEAR(label->printedSize().x, lineWidth(U"Score: 420", 30), 0.01f);
    // The widget's width is rounded up to a whole unit, while printedSize() keeps the fraction.
    EXPECT_FLOAT_EQ(label->width(), std::ceil(label->printedSize().x));
    const float before = label->width();
    label->setText("Score: 4200");
    // No frame() is needed: the label has its new size as soon as it is asked.
    EXPECT_GT(label->width(), before);
    // Twice the size, about twice as wide.
    label->setFontSize(60);
    // The tolerance is wide because advances at size 60 need not be exactly double those at 30.
    EXPECT_NEAR(label->printedSize().x, 2.0f * lineWidth(U"Score: 4200", 30), 2.0f);
}

TEST_F(LabelTest, LinesBreakAtNewlinesAndWrapAtTheMaximumWidth) {
    UILabel* label = makeLabel("Task:\nScore:", 20);
    label->setSpacing(0.0f, 4.0f);
    ASSERT_EQ(label->layout().lines().size(), 2u);
    // The line spacing is added between lines, not after each one: two lines give 20 + 4 + 20 =
    // 44.
    EXPECT_FLOAT_EQ(label->printedSize().y, 2 * 20.0f + 4.0f);

    label->setText("You have unlocked the ball skin successfully!");
    // The extra unit keeps rounding from pushing "unlocked" onto the next line.
    const float limit = lineWidth(U"You have unlocked", 20) + 1.0f;
    label->setMaxWidth(limit);
    // This reference is used only until the text changes again; the later checks ask layout()
    // anew.
    const auto& lines = label->layout().lines();
    ASSERT_EQ(lines.size(), 3u);  // "You have unlocked" / "the ball skin" / "successfully!"
    for (const auto& line : lines) EXPECT_LE(line.width, limit);
    EXPECT_NEAR(lines[0].width, lineWidth(U"You have unlocked", 20), 0.01f);
    // The space at a break counts for neither line, so the width matches the words alone.
    EXPECT_NEAR(lines[1].width, lineWidth(U"the ball skin", 20), 0.01f);
    EXPECT_LE(label->width(), std::ceil(limit));
    // A word longer than a line is cut where it must be.
    label->setText("Congratulations");
    const float narrow = lineWidth(U"Congrat", 20) + 0.5f;
    label->setMaxWidth(narrow);
    EXPECT_GE(label->layout().lines().size(), 2u);
    // A line is a range, first and count, into the shared glyph list. Joining the ranges shows
    // that cutting a word neither loses nor repeats a letter, nor adds a hyphen.
    std::u32string rejoined;
    for (const auto& line : label->layout().lines()) {
        EXPECT_LE(line.width, narrow);
        for (std::size_t i = line.first; i < line.first + line.count; ++i) rejoined += label->layout().glyphs()[i].codePoint;
    }
    EXPECT_EQ(rejoined, U"Congratulations");
}

TEST_F(LabelTest, TextIsAlignedInsideABox) {
    struct Case {
        UIAlign h;
        UIVerticalAlign v;
        float left;  // expected left edge of the ink box, with the widget from -150 to 150
        bool top;
    };
    UILabel* label = makeLabel("Loading", 24);
    label->setOverflow(UILabelOverflow::Box);
    label->setSize({300, 100});
    const float text = lineWidth(U"Loading", 24);
    for (const Case c : {Case{UIAlign::Left, UIVerticalAlign::Top, -150.0f, true},
                         Case{UIAlign::Right, UIVerticalAlign::Bottom, 150.0f - text, false},
                         Case{UIAlign::Center, UIVerticalAlign::Middle, -text * 0.5f, false}}) {
        label->setAlignment(c.h);
        label->setVerticalAlignment(c.v);
        const Rect ink = drawnBounds(label);
        // The expected edge comes from advances, but ink starts slightly beside the pen, hence the
        // 3 units of slack.
        EXPECT_NEAR(ink.x, c.left, 3.0f);
        if (c.top) {
            // The box reaches from -50 to 50 with y pointing up. Top-aligned ink must rise above
            // 26, within the first line's 24 units; bottom-aligned ink must reach below -40. The
            // middle case has looser limits, since the "g" hangs below the other letters.
            EXPECT_GT(ink.y + ink.height, 50.0f - 24.0f);
        } else if (c.v == UIVerticalAlign::Bottom) {
            EXPECT_LT(ink.y, -50.0f + 10.0f);
        } else {
            EXPECT_NEAR(ink.y + ink.height * 0.5f, 0.0f, 6.0f);
        }
    }
}

TEST_F(LabelTest, CharactersTheFontLacksAreDrawnAsBoxes) {
    UILabel* label = makeLabel("任务：", 20);
    // Nine bytes of UTF-8 become three glyphs, so the layout counts characters, not bytes.
    ASSERT_EQ(label->layout().glyphs().size(), 3u);
    const FontGlyph& g = UI::font().glyph(U'任', 20);
    EXPECT_TRUE(g.missing);
    // A missing glyph still moves the pen, so boxes stand side by side and not on top of each
    // other.
    EXPECT_GT(g.advance, 0.0f);
    UIGeometry geometry;
    label->fill(geometry, 1.0f);
    EXPECT_EQ(geometry.pieceCount(), 3u);
}

TEST_F(LabelTest, GradientShadesFromTopToFoot) {
    UILabel* label = makeLabel("I", 40);
    label->setGradient(true);
    label->setGradientTop(Color::rgba(1, 1, 1));
    label->setGradientBottom(Color::rgba(138 / 255.0f, 138 / 255.0f, 138 / 255.0f));
    UIGeometry g;
    label->fill(g, 1.0f);
    // A single letter is one quad, so its four corners carry the whole gradient.
    ASSERT_EQ(g.vertices().size(), 4u);
    // Each shade starts at the far end of its range so that the first vertex on its side replaces
    // it. The split at y = 0 relies on the label being centred on its origin.
    float topShade = 0.0f;
    float footShade = 1.0f;
    for (const Vertex& v : g.vertices()) {
        if (v.position.y > 0.0f) topShade = std::max(topShade, v.color.r);
        else footShade = std::min(footShade, v.color.r);
    }
    EXPECT_GT(topShade, 0.9f);
    // The bottom colour is 138 / 255, about 0.54. The limit is higher because the letter need not
    // reach the foot of the line.
    EXPECT_LT(footShade, 0.7f);
}

TEST_F(LabelTest, EffectsDrawCopiesUnderTheText) {
    UILabel* label = makeLabel("Hi", 30);
    UIGeometry plain;
    label->fill(plain, 1.0f);
    const std::size_t glyphs = plain.pieceCount();
    struct Case {
        UILabelEffect effect;
        std::size_t copies;
    };
    for (const Case c : {Case{UILabelEffect::Shadow, 1}, Case{UILabelEffect::Outline, 4}}) {
        label->setEffect(c.effect, Color::black(), {2, 2});
        UIGeometry g;
        label->fill(g, 1.0f);
        // The text itself accounts for the + 1. With two pieces for "Hi", a shadow gives 2 * 2 = 4
        // and an outline 2 * 5 = 10.
        ASSERT_EQ(g.pieceCount(), glyphs * (c.copies + 1));
        // The copies come first (drawn under) and are black; the text itself comes last, white.
        EXPECT_FLOAT_EQ(g.vertices().front().color.r, 0.0f);
        EXPECT_FLOAT_EQ(g.vertices().back().color.r, 1.0f);
    }
}

TEST(Utf8, DecodesAndReplacesWhatItCannotRead) {
    // The valid part holds sequences of one, two, three and four bytes; C3 A9, for example,
    // decodes to E9. After that, FF can never start a character, and E4 BB is cut short. Each of
    // these three bytes yields its own replacement, so decoding moves on by one byte after a
    // failure.
    const std::string text = "A\xC3\xA9\xE4\xBB\xBB\xF0\x9F\x8E\xB1" "\xFF" "\xE4\xBB";
    std::vector<char32_t> out;
    std::size_t at = 0;
    char32_t c = 0;
    while (utf8::next(text, at, c)) out.push_back(c);
    EXPECT_EQ(out, (std::vector<char32_t>{U'A', 0xE9, 0x4EFB, 0x1F3B1, utf8::kReplacement, utf8::kReplacement,
                                          utf8::kReplacement}));
}

TEST(FontFile, AFileThatIsNoFontIsLoggedAndLabelsStillLayOut) {
    Log::clearErrors();
    // The font is built on the atlas, so the atlas is declared first and destroyed last.
    SpriteAtlas atlas;
    Font font(atlas);
    EXPECT_FALSE(font.load(std::vector<std::uint8_t>(64, 7)));
    ASSERT_FALSE(Log::errors().empty());
    EXPECT_NE(Log::errors().back().find("not a TrueType font"), std::string::npos);
    EXPECT_TRUE(font.glyph(U'A', 20).missing);
    // A font that failed to load still reports a line height, which layout needs.
    EXPECT_GT(font.ascent(20), 0.0f);
    Log::clearErrors();
}

std::vector<std::uint8_t> shippedFont() {
    // Binary mode keeps the bytes unchanged. A file that cannot be opened yields an empty vector,
    // which the caller's size check catches.
    std::ifstream in(std::string(VANTREL_ASSETS) + "/fonts/DejaVuSans.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FontDamage {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    bool refused;  // false: the font may load, but every glyph it cannot read is a box
};

// A truncated or damaged font file is refused with one error, or shows boxes for the glyphs it
// cannot read: labels measure and draw either way, and nothing reads past the file (the sanitized
// suite would say so).
TEST(FontFile, ADamagedFontIsRefusedOrDrawsWhatItCanNeverPastItsBytes) {
    const std::vector<std::uint8_t> whole = shippedFont();
    ASSERT_GT(whole.size(), 100000u);
    const auto truncateTo = [](std::size_t size) {
        // The size is captured by value because the returned lambda outlives this call. The min()
        // stops resize() from growing a shorter file with zeros.
        return [size](std::vector<std::uint8_t>& bytes) { bytes.resize(std::min(bytes.size(), size)); };
    };
    // Every eleventh byte of the table directory and the first tables flipped.
    const auto flipHeader = [](std::vector<std::uint8_t>& bytes) {
        // Starting at 4 spares the version tag at the front, so the damage gets past a check of
        // the first bytes.
        for (std::size_t i = 4; i < 2048 && i < bytes.size(); i += 11) bytes[i] ^= 0xff;
    };
    // The glyph outlines scrambled, the tables that find them left whole.
    const auto scrambleMiddle = [](std::vector<std::uint8_t>& bytes) {
        for (std::size_t i = bytes.size() / 4; i < bytes.size() * 3 / 4; i += 7) bytes[i] = static_cast<std::uint8_t>(i * 131);
    };
    const FontDamage cases[] = {
        {"8 bytes", truncateTo(8), true},
        {"1000 bytes", truncateTo(1000), true},
        {"half", truncateTo(whole.size() / 2), true},
        {"all but the last byte", truncateTo(whole.size() - 1), false},
        {"flipped header", flipHeader, false},
        {"scrambled outlines", scrambleMiddle, false},
    };
    for (const FontDamage& c : cases) {
        // Each case damages a fresh copy, so damage does not add up.
        std::vector<std::uint8_t> bytes = whole;
        c.damage(bytes);
        Log::clearErrors();
        SpriteAtlas atlas;
        Font font(atlas);
        const bool loaded = font.load(bytes);
        if (c.refused) {
            EXPECT_FALSE(loaded) << c.name;
        }
        // Holds for both outcomes: a refusal logs exactly one error and a successful load none.
        // The rows not marked refused may go either way.
        EXPECT_EQ(Log::errors().size(), loaded ? 0u : 1u) << c.name;
        for (const char32_t ch : std::u32string(U"Score: 420 Tickets \u00e9\u4efb")) {
            for (const int size : {8, 30, 256}) {
                const FontGlyph& g = font.placedGlyph(ch, size);
                EXPECT_GE(g.advance, 0.0f) << c.name;
                // One limit for all three sizes, 4 * 256 = 1024, so damaged outline data cannot
                // ask for an enormous glyph.
                EXPECT_LE(g.box.width, 4.0f * 256.0f) << c.name;
                // The result is ignored; the call is here to run the kerning lookup over the
                // damaged bytes.
                font.kerning(ch, U'A', size);
            }
        }
        EXPECT_GT(font.ascent(20), 0.0f) << c.name;
        Log::clearErrors();
    }
}

}  // namespace
}  // namespace vt
