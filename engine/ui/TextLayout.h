#pragma once
// Lines and pen positions of a piece of UTF-8 text at a font size: explicit line breaks ("\n"), and,
// with a maximum width, greedy wrapping after spaces (or between CJK characters, or inside a word that
// is longer than a whole line). Positions are in pixels from the top left of the text block, x right;
// each line is `fontSize + spacingY` tall and its baseline lies `ascent` below its top.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace vt {

class Font;

class TextLayout {
public:
    struct Settings {
        int fontSize = 20;
        float spacingX = 0.0f;   // extra advance after every glyph
        float spacingY = 0.0f;   // extra gap between lines
        float maxWidth = 0.0f;   // 0: lines never wrap
    };
    struct Glyph {
        char32_t codePoint = 0;
        float x = 0.0f;  // pen position from the line's left end
    };
    struct Line {
        std::size_t first = 0;  // into glyphs()
        std::size_t count = 0;
        float width = 0.0f;
    };

    void layout(Font& font, std::string_view text, const Settings& settings);

    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    const std::vector<Line>& lines() const { return lines_; }
    float lineHeight() const { return lineHeight_; }
    float ascent() const { return ascent_; }
    // Width of the widest line and height of all lines (no gap after the last).
    Vec2 size() const { return size_; }

private:
    std::vector<char32_t> codePoints_;
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    float lineHeight_ = 0.0f;
    float ascent_ = 0.0f;
    Vec2 size_{0.0f};
};

}  // namespace vt
