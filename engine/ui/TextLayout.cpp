#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace vt {
namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
// Scripts written without spaces may break between any two characters.
bool breaksAnywhere(char32_t c) { return c >= 0x2E80 && c <= 0xFFEF; }

}  // namespace

void TextLayout::layout(Font& font, std::string_view text, const Settings& settings) {
    codePoints_.clear();
    glyphs_.clear();
    lines_.clear();
    const int size = std::max(1, settings.fontSize);
    lineHeight_ = static_cast<float>(size) + settings.spacingY;
    ascent_ = font.ascent(size);

    std::size_t at = 0;
    char32_t cp = 0;
    while (utf8::next(text, at, cp)) {
        if (cp == U'\r') continue;
        codePoints_.push_back(cp);
    }

    const bool wrap = settings.maxWidth > 0.0f;
    Line line;
    float pen = 0.0f;
    float inkEnd = 0.0f;              // width up to the last glyph that is not a space
    std::size_t breakGlyph = 0;       // glyph index where the line may break (0: none)
    std::size_t breakSource = 0;      // code point index the next line starts from after that break
    char32_t previous = 0;

    auto finishLine = [&](std::size_t count, float width) {
        line.count = count;
        line.width = width;
        lines_.push_back(line);
        line = Line{};
        line.first = glyphs_.size();
        pen = 0.0f;
        inkEnd = 0.0f;
        breakGlyph = 0;
        previous = 0;
    };

    for (std::size_t i = 0; i < codePoints_.size(); ++i) {
        const char32_t c = codePoints_[i];
        if (c == U'\n') {
            finishLine(glyphs_.size() - line.first, inkEnd);
            continue;
        }
        const FontGlyph& g = font.glyph(c, size);
        const float kern = previous ? font.kerning(previous, c, size) : 0.0f;
        const float x = pen + kern;
        const float end = x + g.advance;
        const std::size_t onLine = glyphs_.size() - line.first;
        if (wrap && !isSpace(c) && end > settings.maxWidth + 0.01f && onLine > 0) {
            if (breakGlyph > line.first) {
                // Break at the last opportunity; what followed it starts the next line again.
                glyphs_.resize(breakGlyph);
                float width = 0.0f;
                for (std::size_t k = line.first; k < glyphs_.size(); ++k) {
                    if (!isSpace(glyphs_[k].codePoint)) {
                        width = glyphs_[k].x + font.glyph(glyphs_[k].codePoint, size).advance;
                    }
                }
                finishLine(glyphs_.size() - line.first, width);
                i = breakSource - 1;
                continue;
            }
            finishLine(onLine, inkEnd);
            --i;  // this glyph begins the new line
            continue;
        }
        glyphs_.push_back(Glyph{c, x});
        pen = end + settings.spacingX;
        if (!isSpace(c)) inkEnd = end;
        previous = c;
        if (isSpace(c)) {
            // Spaces stay at the end of the line they close; the next line starts after them.
            breakGlyph = glyphs_.size();
            breakSource = i + 1;
        } else if (breaksAnywhere(c) && i + 1 < codePoints_.size()) {
            breakGlyph = glyphs_.size();
            breakSource = i + 1;
        }
    }
    finishLine(glyphs_.size() - line.first, inkEnd);

    float widest = 0.0f;
    for (const Line& l : lines_) widest = std::max(widest, l.width);
    const auto count = static_cast<float>(lines_.size());
    size_ = Vec2{widest, count * lineHeight_ - settings.spacingY};
    if (codePoints_.empty()) size_ = Vec2{0.0f, static_cast<float>(size)};
}

}  // namespace vt
