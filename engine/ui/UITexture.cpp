/*
 * Draws one texture over the widget's rectangle and marks the widget changed only when the texture
 * or its UV rectangle really differs.
 */
#include "engine/ui/UITexture.h"

#include "engine/render/Texture.h"
#include "engine/ui/UIGeometry.h"

namespace vt {

void UITexture::setTexture(std::shared_ptr<Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    markChanged();
}

void UITexture::setUVRect(Rect uv) {
    if (uv.x == uvRect_.x && uv.y == uvRect_.y && uv.width == uvRect_.width && uv.height == uvRect_.height) return;
    uvRect_ = uv;
    markChanged();
}

void UITexture::sizeToPicture() {
    // Without a texture the size stays as it is.
    if (texture_) setSize(Vec2{static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
}

void UITexture::fill(UIGeometry& out, float alpha) {
    // With no texture, plain white leaves a rectangle in the widget's colour.
    out.setTexture(texture_ ? texture_ : Texture::white());
    Color c = color();
    c.a = alpha;
    out.rect(localRect(), uvRect_, c);
}

}  // namespace vt
