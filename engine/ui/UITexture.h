#pragma once
// A whole texture (not from the atlas) drawn over the widget's rectangle, sampling the UV rectangle
// given; moving the UV rectangle each frame scrolls the picture (the fog). A texture widget is a draw
// call of its own unless its neighbours in the panel use the same texture.
#include <memory>

#include "engine/ui/UIWidget.h"

namespace vt {

class Texture;

class UITexture final : public UIWidget {
public:
    UITexture() = default;
    explicit UITexture(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture);
    Rect uvRect() const { return uvRect_; }
    void setUVRect(Rect uv);
    // Sets the widget's size to the texture's in pixels.
    void sizeToPicture();

    void fill(UIGeometry& out, float alpha) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace vt
