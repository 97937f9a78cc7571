#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/SpriteAtlas.h"

// The one place stb_truetype's code is compiled; static, so no other module's copy can clash.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow=local"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace vt {
namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 256;

std::uint64_t key(char32_t codePoint, int size) { return (static_cast<std::uint64_t>(codePoint) << 16) | static_cast<std::uint64_t>(size); }

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }

}  // namespace

struct Font::State {
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
};

Font::Font(SpriteAtlas& atlas) : atlas_(atlas) {}
Font::~Font() = default;

bool Font::load(std::vector<std::uint8_t> ttf) {
    auto state = std::make_unique<State>();
    state->bytes = std::move(ttf);
    const int offset = state->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(state->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&state->info, state->bytes.data(), offset)) {
        Log::error("Font: not a TrueType font; labels draw boxes");
        triedDefault_ = true;
        return false;
    }
    int lineGap = 0;
    stbtt_GetFontVMetrics(&state->info, &state->ascent, &state->descent, &lineGap);
    state_ = std::move(state);
    loaded_ = true;
    triedDefault_ = true;
    glyphs_.clear();
    return true;
}

void Font::ensureLoaded() {
    if (loaded_ || triedDefault_) return;
    triedDefault_ = true;
    auto bytes = Resources::loadBytes(kDefaultPath);
    if (!bytes) {
        Log::errorf("Font: %s is not in the assets (%s); labels draw boxes", std::string(kDefaultPath).c_str(),
                    Resources::assetsDir().string().c_str());
        return;
    }
    load(std::move(*bytes));
}

float Font::ascent(int size) {
    ensureLoaded();
    size = std::clamp(size, kMinSize, kMaxSize);
    if (!state_) return 0.8f * static_cast<float>(size);
    const float scale = stbtt_ScaleForPixelHeight(&state_->info, static_cast<float>(size));
    return static_cast<float>(state_->ascent) * scale;
}

float Font::descent(int size) {
    ensureLoaded();
    size = std::clamp(size, kMinSize, kMaxSize);
    if (!state_) return -0.2f * static_cast<float>(size);
    const float scale = stbtt_ScaleForPixelHeight(&state_->info, static_cast<float>(size));
    return static_cast<float>(state_->descent) * scale;
}

float Font::kerning(char32_t left, char32_t right, int size) {
    ensureLoaded();
    if (!state_) return 0.0f;
    size = std::clamp(size, kMinSize, kMaxSize);
    const float scale = stbtt_ScaleForPixelHeight(&state_->info, static_cast<float>(size));
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&state_->info, static_cast<int>(left), static_cast<int>(right))) *
           scale;
}

FontGlyph Font::measure(char32_t codePoint, int size) {
    FontGlyph g;
    const auto s = static_cast<float>(size);
    const int index = state_ ? stbtt_FindGlyphIndex(&state_->info, static_cast<int>(codePoint)) : 0;
    if (index == 0 && !isSpace(codePoint)) {
        // A box of the font's proportions stands for what the font cannot show.
        g.missing = true;
        g.hasInk = true;
        g.advance = std::round(0.75f * s);
        g.box = Rect{std::round(0.08f * s), 0.0f, std::max(2.0f, std::round(0.58f * s)), std::max(2.0f, std::round(0.72f * s))};
        return g;
    }
    if (index == 0) {
        g.advance = std::round(0.32f * s) * (codePoint == U'\t' ? 4.0f : 1.0f);
        return g;
    }
    const float scale = stbtt_ScaleForPixelHeight(&state_->info, s);
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&state_->info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    if (codePoint == U'\t') g.advance *= 4.0f;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&state_->info, index, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 > x0 && y1 > y0 && !stbtt_IsGlyphEmpty(&state_->info, index)) {
        g.hasInk = true;
        g.box = Rect{static_cast<float>(x0), static_cast<float>(-y1), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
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
    } else {
        const float scale = stbtt_ScaleForPixelHeight(&state_->info, static_cast<float>(size));
        const int index = stbtt_FindGlyphIndex(&state_->info, static_cast<int>(codePoint));
        stbtt_MakeGlyphBitmap(&state_->info, coverage.data(), w, h, w, scale, scale, index);
    }
    // stb draws top row first; the atlas keeps row 0 at the bottom. Ink is white, so colour tints it.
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
