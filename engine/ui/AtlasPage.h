#pragma once
// One square page of the sprite atlas: the packer that places pictures on it and the texture that
// holds them (rows bottom to top, as the UI's y). Headless runs keep no pixels: the texture is then a
// single pixel and only the placements are real.
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/SkylinePacker.h"

namespace vt {

struct AtlasPage {
    AtlasPage(int side, bool withPixels)
        : size(side), packer(side), texture(std::make_shared<Texture>(withPixels ? side : 1, withPixels ? side : 1)) {
        texture->filter = TextureFilter::Bilinear;
        texture->wrap = TextureWrap::Clamp;
    }
    int size = 0;
    SkylinePacker packer;
    std::shared_ptr<Texture> texture;
    bool hasPixels() const { return texture->width() == size; }
};

}  // namespace vt
