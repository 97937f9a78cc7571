#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/SpriteAtlas.h"

namespace vt {
namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 256;
// A glyph's picture larger than this (a damaged outline) is not drawn.
constexpr int kLargestPicture = 4 * kMaxSize;

std::uint64_t key(char32_t codePoint, int size) { return (static_cast<std::uint64_t>(codePoint) << 16) | static_cast<std::uint64_t>(size); }

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }

}  // namespace

// The font file is read with FreeType, which is made for files from anywhere: a truncated or damaged
// font is refused when it loads, or its broken glyphs fail one by one, and nothing reads past the
// bytes it was given.
struct Font::State {
    std::vector<std::uint8_t> bytes;  // a face loaded from memory is read from these; they outlive it
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int sizeSet = 0;  // the pixel size the face is scaled to
    // Font units: the line's extent above and below the baseline, which a label's size spans.
    float ascender = 0.0f;
    float descender = 0.0f;

    ~State() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    // Pixels per font unit at a size: the size spans ascender to descender.
    float scale(int size) const { return static_cast<float>(size) / (ascender - descender); }
    // Scales the face to `size` and loads the outline of glyph `index` there, unhinted so that
    // metrics scale evenly with the size. False when the glyph cannot be read.
    bool loadGlyph(FT_UInt index, int size) {
        if (sizeSet != size) {
            FT_Size_RequestRec request{};
            request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
            request.height = static_cast<FT_Long>(size) * 64;
            if (FT_Request_Size(face, &request) != 0) return false;
            sizeSet = size;
        }
        return FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
               face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
    }
};

Font::Font(SpriteAtlas& atlas) : atlas_(atlas) {}
Font::~Font() = default;

bool Font::load(std::vector<std::uint8_t> ttf) {
    triedDefault_ = true;
    auto state = std::make_unique<State>();
    state->bytes = std::move(ttf);
    if (state->bytes.empty()) {
        Log::error("Font: not a TrueType font (the file is empty); labels draw boxes");
        return false;
    }
    return adopt(std::move(state), {});
}

bool Font::loadFile(const std::filesystem::path& file) {
    triedDefault_ = true;
    return adopt(std::make_unique<State>(), file);
}

bool Font::adopt(std::unique_ptr<State> state, const std::filesystem::path& file) {
    const auto refuse = [&](const char* why, int error) {
        Log::errorf("Font: not a TrueType font (%s, FreeType error %d); labels draw boxes", why, error);
        return false;
    };
    int error = FT_Init_FreeType(&state->library);
    if (error != 0) return refuse("FreeType cannot start", error);
    // From a file FreeType maps it and reads only the pages it needs.
    error = file.empty() ? FT_New_Memory_Face(state->library, state->bytes.data(),
                                              static_cast<FT_Long>(state->bytes.size()), 0, &state->face)
                         : FT_New_Face(state->library, file.c_str(), 0, &state->face);
    if (error != 0) return refuse("its tables cannot be read", error);
    FT_Face face = state->face;
    if (!FT_IS_SCALABLE(face)) return refuse("it has no outlines", 0);
    error = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (error != 0) return refuse("it has no Unicode character map", error);
    state->ascender = static_cast<float>(face->ascender);
    state->descender = static_cast<float>(face->descender);
    if (face->units_per_EM == 0 || !(state->ascender - state->descender > 0.0f)) return refuse("its line metrics are empty", 0);
    // A font whose glyphs are cut off loads its tables well enough; the glyphs every label needs must
    // be there too.
    for (const char32_t c : {U'0', U'A', U'a'}) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        if (index == 0 || !state->loadGlyph(index, 32)) return refuse("its glyphs cannot be read", 0);
    }
    state_ = std::move(state);
    loaded_ = true;
    glyphs_.clear();
    return true;
}

void Font::ensureLoaded() {
    if (loaded_ || triedDefault_) return;
    triedDefault_ = true;
    const auto file = Resources::resolve(kDefaultPath);
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) {
        Log::errorf("Font: %s is not in the assets (%s); labels draw boxes", std::string(kDefaultPath).c_str(),
                    Resources::assetsDir().string().c_str());
        return;
    }
    loadFile(*file);
}

float Font::ascent(int size) {
    ensureLoaded();
    size = std::clamp(size, kMinSize, kMaxSize);
    if (!state_) return 0.8f * static_cast<float>(size);
    return state_->ascender * state_->scale(size);
}

float Font::descent(int size) {
    ensureLoaded();
    size = std::clamp(size, kMinSize, kMaxSize);
    if (!state_) return -0.2f * static_cast<float>(size);
    return state_->descender * state_->scale(size);
}

float Font::kerning(char32_t left, char32_t right, int size) {
    ensureLoaded();
    if (!state_ || !FT_HAS_KERNING(state_->face)) return 0.0f;
    size = std::clamp(size, kMinSize, kMaxSize);
    FT_Face face = state_->face;
    FT_Vector delta{};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_UNSCALED,
                       &delta) != 0) {
        return 0.0f;
    }
    return static_cast<float>(delta.x) * state_->scale(size);
}

FontGlyph Font::measure(char32_t codePoint, int size) {
    FontGlyph g;
    const auto s = static_cast<float>(size);
    const FT_UInt index = state_ ? FT_Get_Char_Index(state_->face, codePoint) : 0;
    // A glyph the font lacks, or one it cannot read, is drawn as a box of the font's proportions.
    const bool readable = index != 0 && state_->loadGlyph(index, size);
    if (!readable && !isSpace(codePoint)) {
        g.missing = true;
        g.hasInk = true;
        g.advance = std::round(0.75f * s);
        g.box = Rect{std::round(0.08f * s), 0.0f, std::max(2.0f, std::round(0.58f * s)), std::max(2.0f, std::round(0.72f * s))};
        return g;
    }
    if (!readable) {
        g.advance = std::round(0.32f * s) * (codePoint == U'\t' ? 4.0f : 1.0f);
        return g;
    }
    const FT_GlyphSlot slot = state_->face->glyph;
    g.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    if (codePoint == U'\t') g.advance *= 4.0f;
    if (slot->outline.n_contours <= 0) return g;
    FT_BBox box{};
    FT_Outline_Get_CBox(&slot->outline, &box);
    // Whole pixels around the ink, the pen on the baseline, y up.
    const auto left = static_cast<float>(std::floor(static_cast<double>(box.xMin) / 64.0));
    const auto right = static_cast<float>(std::ceil(static_cast<double>(box.xMax) / 64.0));
    const auto bottom = static_cast<float>(std::floor(static_cast<double>(box.yMin) / 64.0));
    const auto top = static_cast<float>(std::ceil(static_cast<double>(box.yMax) / 64.0));
    const float width = right - left;
    const float height = top - bottom;
    if (width > 0.0f && height > 0.0f && width <= kLargestPicture && height <= kLargestPicture) {
        g.hasInk = true;
        g.box = Rect{left, bottom, width, height};
    }
    return g;
}

const FontGlyph& Font::glyph(char32_t codePoint, int size) {
    ensureLoaded();
    size = std::clamp(size, kMinSize, kMaxSize);
    auto [it, inserted] = glyphs_.try_emplace(key(codePoint, size));
    if (inserted) it->second = measure(codePoint, size);
    return it->second;
}

const FontGlyph& Font::placedGlyph(char32_t codePoint, int size) {
    size = std::clamp(size, kMinSize, kMaxSize);
    glyph(codePoint, size);
    FontGlyph& g = glyphs_[key(codePoint, size)];
    if (g.hasInk && (g.page < 0 || g.epoch != atlas_.epoch())) rasterise(g, codePoint, size);
    return g;
}

void Font::rasterise(FontGlyph& g, char32_t codePoint, int size) {
    const int w = static_cast<int>(g.box.width);
    const int h = static_cast<int>(g.box.height);
    const auto region = atlas_.allocate(w, h);
    if (!region) {
        g.page = -1;
        return;
    }
    g.page = region->page;
    g.epoch = atlas_.epoch();
    g.uv = region->uv;
    if (!atlas_.pixelsEnabled()) return;

    // Coverage, top row first.
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    if (g.missing) {
        // A hollow box, one tenth of the size thick.
        const int t = std::max(1, size / 12);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool edge = x < t || y < t || x >= w - t || y >= h - t;
                coverage[static_cast<std::size_t>(y * w + x)] = edge ? 255 : 0;
            }
        }
    } else if (state_->loadGlyph(FT_Get_Char_Index(state_->face, codePoint), size)) {
        // Drawn straight into the glyph's own rectangle: the outline moved so that the box's bottom
        // left corner is the bitmap's, which FreeType clips to the bitmap it is given.
        FT_Outline& outline = state_->face->glyph->outline;
        FT_Outline_Translate(&outline, -static_cast<FT_Pos>(g.box.x) * 64, -static_cast<FT_Pos>(g.box.y) * 64);
        FT_Bitmap bitmap{};
        bitmap.rows = static_cast<unsigned>(h);
        bitmap.width = static_cast<unsigned>(w);
        bitmap.pitch = w;
        bitmap.buffer = coverage.data();
        bitmap.num_grays = 256;
        bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
        FT_Outline_Get_Bitmap(state_->library, &outline, &bitmap);
    }
    // The atlas keeps row 0 at the bottom. Ink is white, so colour tints it.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 255);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            rgba[(static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4u + 3u] =
                coverage[static_cast<std::size_t>(y * w + x)];
        }
    }
    atlas_.write(*region, rgba.data());
}

}  // namespace vt
