// Feeds arbitrary bytes to the labels' font as a font file from the assets would be: the load and
// its checks, then measuring, kerning and drawing a few glyphs at small and large sizes. Any crash,
// hang, leak or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vt::SpriteAtlas atlas(256);
    vt::Font font(atlas);
    font.load(std::vector<std::uint8_t>(data, data + size));
    static constexpr char32_t kText[] = U"Ag0 \u00e9\u4efb\U0001F3B1";
    for (const int pixels : {9, 40, 256}) {
        font.ascent(pixels);
        font.descent(pixels);
        char32_t previous = 0;
        for (const char32_t c : kText) {
            if (c == 0) break;
            const vt::FontGlyph& g = font.placedGlyph(c, pixels);
            if (!(g.advance >= 0.0f) && !(g.advance < 0.0f)) __builtin_trap();  // NaN
            if (previous) font.kerning(previous, c, pixels);
            previous = c;
        }
    }
    vt::Log::clearErrors();
    return 0;
}
