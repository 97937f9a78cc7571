#pragma once
// The labels' font (DejaVu Sans, from the assets) read with FreeType. Glyphs are rasterised at
// the label's pixel size the first time they are drawn and packed onto the sprite atlas's pages, so
// text batches with pictures. A code point the font lacks (the CJK captions) is drawn as a box. If the
// font file cannot be read, or is damaged, that is logged once and every glyph is a box of the same
// metrics; a glyph that alone is damaged is a box too.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/FontGlyph.h"

namespace vt {

class SpriteAtlas;

class Font {
public:
    static constexpr std::string_view kDefaultPath = "fonts/DejaVuSans.ttf";

    explicit Font(SpriteAtlas& atlas);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Loads a TrueType font from memory, or from a file; false (logged) when it is not one, or one
    // too damaged to use.
    bool load(std::vector<std::uint8_t> ttf);
    bool loadFile(const std::filesystem::path& file);
    // The font in use, loaded from `kDefaultPath` in the assets the first time anything is asked.
    bool loaded() {
        ensureLoaded();
        return loaded_;
    }

    // Ascent (above the baseline) and descent (below, negative) at a pixel size.
    float ascent(int size);
    float descent(int size);
    float kerning(char32_t left, char32_t right, int size);
    // Metrics of a glyph; its picture is not made.
    const FontGlyph& glyph(char32_t codePoint, int size);
    // The glyph with its picture placed on the atlas.
    const FontGlyph& placedGlyph(char32_t codePoint, int size);

private:
    struct State;
    void ensureLoaded();
    bool adopt(std::unique_ptr<State> state, const std::filesystem::path& file);
    FontGlyph measure(char32_t codePoint, int size);
    void rasterise(FontGlyph& glyph, char32_t codePoint, int size);

    SpriteAtlas& atlas_;
    std::unique_ptr<State> state_;
    bool loaded_ = false;
    bool triedDefault_ = false;
    std::unordered_map<std::uint64_t, FontGlyph> glyphs_;
};

}  // namespace vt
