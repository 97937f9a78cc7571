/*
 * Stores named pictures first and gives them room on a page when place() is called. add() and
 * addPixels() both end in registerSprite(), which keeps the sprite without a page; place() then
 * gets a region from allocate(), fills it through writeExtruded() and records the position on the
 * stored sprite. Callers with pixels of their own use allocate() and write() directly. Placements
 * hold for one epoch, which ends when setPixelsEnabled() drops the pages.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/ui/SpriteCanvas.h"

namespace vt {
namespace {

constexpr int kGap = 1;  // clear (or extruded) pixels kept around every picture

// Smallest power of two not below `v`: 1100 gives 2048, and zero or less gives 1.
int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

}  // namespace

// The built-ins must be registered before any lookup, because sprite() and place() dereference the
// placeholder's entry without checking that it was found.
SpriteAtlas::SpriteAtlas(int pageSize) : pageSize_(std::max(64, pageSize)) { addBuiltIns(); }

void SpriteAtlas::addBuiltIns() {
    const Color white = Color::white();
    add(std::string(kWhite), 8, 8, [white](SpriteCanvas& c) { c.clear(white); });
    // The 16-pixel border is wider than the corner radius of 14, so the curves lie wholly inside
    // the corner slices.
    add(std::string(kRoundedRect), 48, 48,
        [white](SpriteCanvas& c) { c.fillRoundedRect(Rect{0, 0, 48, 48}, 14.0f, white); }, SpriteBorder{16, 16, 16, 16});
    // Half a pixel short of the full 32, so the soft edge fades out just at the picture's border.
    add(std::string(kCircle), 64, 64, [white](SpriteCanvas& c) { c.fillCircle(Vec2{32, 32}, 31.5f, white); });
    add(std::string(kGradient), 8, 64,
        [](SpriteCanvas& c) { c.verticalGradient(Rect{0, 0, 8, 64}, Color::rgba(1, 1, 1, 0), Color::white()); });
    add(std::string(kMissing), 16, 16, [](SpriteCanvas& c) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Squares of 4 x 4 pixels alternate: pixel (5, 2) gives 1 + 0, which is odd, so it
                // is dark.
                const bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
                c.setPixel(x, y, magenta ? Color::rgba(1, 0, 1, 1) : Color::rgba(0.1f, 0, 0.1f, 1));
            }
        }
    });
}

void SpriteAtlas::setPixelsEnabled(bool enabled) {
    if (enabled == pixelsEnabled_) return;
    pixelsEnabled_ = enabled;
    // Without pages no placement exists that could become void, so the epoch and revision stay as
    // they are.
    if (pages_.empty()) return;
    pages_.clear();
    // A negative page is what makes place() do its work again; the old position and uv stay in the
    // sprite until then and must not be used.
    for (auto& [name, sprite] : sprites_) sprite->page = -1;
    placedCount_ = 0;
    ++epoch_;
    ++revision_;
}

bool SpriteAtlas::registerSprite(std::unique_ptr<AtlasSprite> sprite) {
    if (sprite->width <= 0 || sprite->height <= 0) {
        Log::errorf("Sprite \"%s\" has no size (%d x %d)", sprite->name.c_str(), sprite->width, sprite->height);
        return false;
    }
    if (sprites_.count(sprite->name) > 0) {
        Log::errorf("Sprite \"%s\" is registered twice; the first one stays", sprite->name.c_str());
        return false;
    }
    // Left and bottom are served first and the opposite side gets what remains, so the two never
    // overlap: width 10 with left 8 and right 5 ends as 8 and 2.
    SpriteBorder& b = sprite->border;
    b.left = std::clamp(b.left, 0, sprite->width);
    b.right = std::clamp(b.right, 0, sprite->width - b.left);
    b.bottom = std::clamp(b.bottom, 0, sprite->height);
    b.top = std::clamp(b.top, 0, sprite->height - b.bottom);
    // The key is a separate copy, as `sprite` is moved away in the same call. It must stay equal
    // to the sprite's own name, by which place() finds the entry.
    std::string name = sprite->name;
    sprites_.emplace(std::move(name), std::move(sprite));
    ++revision_;
    return true;
}

bool SpriteAtlas::add(std::string name, int width, int height, SpritePainter painter, SpriteBorder border) {
    auto s = std::make_unique<AtlasSprite>();
    s->name = std::move(name);
    s->width = width;
    s->height = height;
    s->border = border;
    s->painter = std::move(painter);
    return registerSprite(std::move(s));
}

bool SpriteAtlas::addPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba, SpriteBorder border) {
    // Negative sizes count as zero here, since converted directly they would become huge. An empty
    // picture with such a size passes this test and is turned down by registerSprite().
    if (rgba.size() != static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4u) {
        Log::errorf("Sprite \"%s\": %zu bytes of pixels for %d x %d", name.c_str(), rgba.size(), width, height);
        return false;
    }
    auto s = std::make_unique<AtlasSprite>();
    s->name = std::move(name);
    s->width = width;
    s->height = height;
    s->border = border;
    s->pixels = std::move(rgba);
    return registerSprite(std::move(s));
}

bool SpriteAtlas::contains(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }

// The reference stays valid as more sprites are added, because the map owns each one through a
// pointer and does not erase any. An empty name gets the placeholder without a log entry.
const AtlasSprite& SpriteAtlas::sprite(std::string_view name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return *it->second;
    if (!name.empty() && reportedMissing_.insert(std::string(name)).second) {
        Log::errorf("Sprite \"%.*s\" is not in the atlas; drawn as a placeholder", static_cast<int>(name.size()), name.data());
    }
    return *sprites_.find(kMissing)->second;
}

// Callers must go on with the returned reference: it is the placeholder when no room is found. A
// sprite that already has a page comes straight back.
const AtlasSprite& SpriteAtlas::place(const AtlasSprite& sprite) {
    if (sprite.page >= 0) return sprite;
    auto it = sprites_.find(sprite.name);
    // Comparing addresses makes sure the sprite is the one stored here, not a copy or another
    // atlas's sprite of the same name; the lookup also yields the writable object behind the const
    // reference.
    if (it == sprites_.end() || it->second.get() != &sprite) return sprite;
    AtlasSprite& s = *it->second;
    // Asks for a margin on every side for the extruded edge: a 48 x 48 picture requests 50 x 50
    // and starts one pixel in from the region's corner.
    const auto region = allocate(s.width + 2 * kGap, s.height + 2 * kGap);
    if (!region) {
        Log::errorf("Sprite \"%s\" (%d x %d) does not fit on an atlas page", s.name.c_str(), s.width, s.height);
        return *sprites_.find(kMissing)->second;
    }
    Region inner = *region;
    inner.x += kGap;
    inner.y += kGap;
    inner.width = s.width;
    inner.height = s.height;
    const float side = static_cast<float>(pages_[static_cast<std::size_t>(inner.page)]->size);
    inner.uv = Rect{inner.x / side, inner.y / side, inner.width / side, inner.height / side};
    if (pixelsEnabled_) {
        if (s.painter) {
            SpriteCanvas canvas(s.width, s.height);
            s.painter(canvas);
            // Must come before the extrusion, so that the copied margin carries the bled colours
            // too.
            canvas.bleedEdges();
            writeExtruded(inner, canvas.rgba());
        } else {
            writeExtruded(inner, s.pixels);
        }
    }
    if (pixelsEnabled_) {
        s.pixels.clear();
        s.pixels.shrink_to_fit();
    }
    s.page = inner.page;
    s.x = inner.x;
    s.y = inner.y;
    s.uv = inner.uv;
    ++placedCount_;
    return s;
}

// Tries the pages in order and opens a new one only when none has room, so later small pictures
// can still fill gaps on early pages.
std::optional<SpriteAtlas::Region> SpriteAtlas::allocate(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // The gap is added on the right and top only; a neighbour to the left or below has brought its
    // own.
    const int w = width + kGap;
    const int h = height + kGap;
    auto placeOn = [&](std::size_t index) -> std::optional<Region> {
        AtlasPage& page = *pages_[index];
        const auto spot = page.packer.place(w, h);
        if (!spot) return std::nullopt;
        const float side = static_cast<float>(page.size);
        return Region{static_cast<int>(index), spot->x, spot->y, width, height,
                      Rect{spot->x / side, spot->y / side, width / side, height / side}};
    };
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (auto r = placeOn(i)) return r;
    }
    // A picture too big for the usual page gets a larger one: with pages of 1024, a width of 1100
    // needs 1101 with its gap and leads to a page of 2048.
    const int side = std::max(pageSize_, nextPowerOfTwo(std::max(w, h)));
    if (side > 8192) return std::nullopt;
    pages_.push_back(std::make_unique<AtlasPage>(side, pixelsEnabled_));
    return placeOn(pages_.size() - 1);
}

// `rgba` must hold width x height x 4 bytes with no padding between rows, and the region must come
// from allocate() in the current epoch. Nothing is drawn into the gap, unlike in writeExtruded().
void SpriteAtlas::write(const Region& region, const std::uint8_t* rgba) {
    if (region.page < 0 || static_cast<std::size_t>(region.page) >= pages_.size() || !rgba) return;
    AtlasPage& page = *pages_[static_cast<std::size_t>(region.page)];
    if (!page.hasPixels()) return;
    std::vector<std::uint8_t>& pixels = page.texture->editPixels();
    const auto rowBytes = static_cast<std::size_t>(region.width) * 4u;
    for (int row = 0; row < region.height; ++row) {
        const std::size_t dst = (static_cast<std::size_t>(region.y + row) * static_cast<std::size_t>(page.size) +
                                 static_cast<std::size_t>(region.x)) * 4u;
        std::memcpy(&pixels[dst], rgba + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    }
}

// `region` is the picture without its margin. Rows and columns run one pixel past it on each side
// and the source index is clamped, so in a width of 48 column 48 repeats column 47, and each
// corner of the margin repeats the corner pixel.
void SpriteAtlas::writeExtruded(const Region& region, const std::vector<std::uint8_t>& rgba) {
    AtlasPage& page = *pages_[static_cast<std::size_t>(region.page)];
    if (!page.hasPixels() || rgba.size() < static_cast<std::size_t>(region.width) * static_cast<std::size_t>(region.height) * 4u) return;
    std::vector<std::uint8_t>& pixels = page.texture->editPixels();
    const int side = page.size;
    for (int row = -kGap; row < region.height + kGap; ++row) {
        const int srcRow = std::clamp(row, 0, region.height - 1);
        const int py = region.y + row;
        if (py < 0 || py >= side) continue;
        for (int col = -kGap; col < region.width + kGap; ++col) {
            const int srcCol = std::clamp(col, 0, region.width - 1);
            const int px = region.x + col;
            if (px < 0 || px >= side) continue;
            const std::size_t src = (static_cast<std::size_t>(srcRow) * static_cast<std::size_t>(region.width) + static_cast<std::size_t>(srcCol)) * 4u;
            const std::size_t dst = (static_cast<std::size_t>(py) * static_cast<std::size_t>(side) + static_cast<std::size_t>(px)) * 4u;
            std::memcpy(&pixels[dst], &rgba[src], 4);
        }
    }
}

}  // namespace vt
