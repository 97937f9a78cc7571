#pragma once
// A picture from the sprite atlas, by name, tinted by the widget's colour. A sprite with a border is
// drawn 9-sliced (corners keep their size, edges and middle stretch) unless slicing is switched off.
// The fill amount shows part of the picture: horizontally from the left (or the right when inverted),
// vertically from the bottom (or the top), or radially, clockwise from twelve o'clock (or
// anticlockwise when inverted), as loading bars and timers do.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/UIWidget.h"

namespace vt {

struct AtlasSprite;

enum class UIFill : std::uint8_t { None, Horizontal, Vertical, Radial360 };

class UISprite final : public UIWidget {
public:
    UISprite() = default;
    explicit UISprite(std::string spriteName) : name_(std::move(spriteName)) {}

    const std::string& spriteName() const { return name_; }
    void setSpriteName(std::string name);

    bool sliced() const { return sliced_; }
    void setSliced(bool on);

    UIFill fill() const { return fill_; }
    void setFill(UIFill fill);
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    bool fillInvert() const { return fillInvert_; }
    void setFillInvert(bool invert);

    // The picture's own size in pixels (UI units).
    Vec2 pictureSize();
    // Sets the widget's size to the picture's.
    void sizeToPicture();

    void fill(UIGeometry& out, float alpha) override;

private:
    const AtlasSprite& resolve();

    std::string name_;
    bool sliced_ = true;
    UIFill fill_ = UIFill::None;
    float fillAmount_ = 1.0f;
    bool fillInvert_ = false;
    const AtlasSprite* sprite_ = nullptr;
    std::uint64_t resolvedRevision_ = 0;
};

}  // namespace vt
