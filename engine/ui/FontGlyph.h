#pragma once
// One glyph of the font at one pixel size: how far it moves the pen and, for glyphs with ink, the
// rectangle of its picture around the pen on the baseline (y up) and where that picture sits in the
// atlas.
#include <cstdint>

#include "engine/core/Math.h"

namespace vt {

struct FontGlyph {
    float advance = 0.0f;
    Rect box;          // relative to the pen on the baseline, y up
    bool hasInk = false;
    bool missing = false;  // the font has no such glyph; a box is drawn instead
    int page = -1;     // atlas page of the picture, -1 until first drawn
    std::uint64_t epoch = 0;  // the atlas's epoch when it was placed
    Rect uv;
};

}  // namespace vt
