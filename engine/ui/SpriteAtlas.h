#pragma once
// The named pictures the UI draws, packed onto square pages. A sprite is registered with its size and
// either a painter (drawn procedurally) or its pixels; it is painted and placed on a page the first
// time it is drawn, so start-up only records names. Glyphs of the labels share the same pages, so
// text and pictures of a panel go out in one draw call. A name the atlas lacks is logged once and
// drawn as the magenta placeholder.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/AtlasPage.h"
#include "engine/ui/AtlasSprite.h"

namespace vt {

class SpriteAtlas {
public:
    // Sprites every game gets.
    static constexpr std::string_view kWhite = "UI_White";              // a white square
    static constexpr std::string_view kRoundedRect = "UI_RoundedRect";  // white, sliced
    static constexpr std::string_view kCircle = "UI_Circle";            // a white disc
    static constexpr std::string_view kGradient = "UI_Gradient";        // white, opaque at the top, clear at the bottom
    static constexpr std::string_view kMissing = "UI_Missing";          // the placeholder

    explicit SpriteAtlas(int pageSize = 1024);

    // Pixels are kept and painted unless switched off (headless runs draw nothing; they still place
    // every picture, so sizes and texture coordinates are the same). Switching after pictures were
    // placed empties the pages: everything is placed again when next drawn.
    void setPixelsEnabled(bool enabled);
    bool pixelsEnabled() const { return pixelsEnabled_; }

    // False (and logged) when the name is taken or the size is not positive.
    bool add(std::string name, int width, int height, SpritePainter painter, SpriteBorder border = {});
    bool addPixels(std::string name, int width, int height, std::vector<std::uint8_t> rgba, SpriteBorder border = {});
    bool contains(std::string_view name) const;
    std::size_t spriteCount() const { return sprites_.size(); }
    // Grows with every registration; widgets look their sprite up again when it changes.
    std::uint64_t revision() const { return revision_; }

    // The sprite of that name (not yet placed), or the placeholder, logged once per missing name.
    const AtlasSprite& sprite(std::string_view name);
    // Makes sure the sprite is painted and placed on a page.
    const AtlasSprite& place(const AtlasSprite& sprite);

    // Room on a page for a picture of this size, with a clear gap around it.
    struct Region {
        int page = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        Rect uv;
    };
    std::optional<Region> allocate(int width, int height);
    // Copies a picture (RGBA, row 0 at the bottom, `width` × `height` of the region) onto its page.
    void write(const Region& region, const std::uint8_t* rgba);

    const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return pages_; }
    std::size_t placedCount() const { return placedCount_; }
    // Grows whenever the pages are emptied; placements made before are void.
    std::uint64_t epoch() const { return epoch_; }

private:
    void addBuiltIns();
    bool registerSprite(std::unique_ptr<AtlasSprite> sprite);
    // Writes the picture and a one-pixel copy of its edges around it, so filtering never reads a
    // neighbour.
    void writeExtruded(const Region& region, const std::vector<std::uint8_t>& rgba);

    int pageSize_ = 1024;
    bool pixelsEnabled_ = true;
    std::uint64_t revision_ = 1;
    std::uint64_t epoch_ = 1;
    std::size_t placedCount_ = 0;
    std::map<std::string, std::unique_ptr<AtlasSprite>, std::less<>> sprites_;
    std::set<std::string, std::less<>> reportedMissing_;
    std::vector<std::unique_ptr<AtlasPage>> pages_;
};

}  // namespace vt
