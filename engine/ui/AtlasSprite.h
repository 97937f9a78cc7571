#pragma once
// One named picture of the sprite atlas: its natural size, its 9-slice border and, once it has been
// drawn for the first time, where it sits on an atlas page.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace vt {

class SpriteCanvas;

// Widths of the edges that keep their size when a sliced sprite is stretched, in pixels.
struct SpriteBorder {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

using SpritePainter = std::function<void(SpriteCanvas&)>;

struct AtlasSprite {
    std::string name;
    int width = 0;
    int height = 0;
    SpriteBorder border;
    SpritePainter painter;             // draws the picture, or
    std::vector<std::uint8_t> pixels;  // the picture itself (RGBA, row 0 at the bottom), freed once packed
    int page = -1;                     // atlas page, -1 until first drawn
    int x = 0;                         // bottom-left pixel on the page
    int y = 0;
    Rect uv;                           // the picture on its page, in 0..1
};

}  // namespace vt
