#pragma once
// Base of everything the UI draws: a rectangle of `size` UI units placed on its object by `pivot`
// (0..1 across and up; the centre by default), a colour whose alpha multiplies with the alphas of the
// widgets and panels above it, and a depth: within a panel, higher depths draw later (on top), equal
// depths in hierarchy order. A change marks the widget's panel for rebuilding.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/AlphaAnimatable.h"
#include "engine/ui/UIGeometry.h"

namespace vt {

class UIPanel;

class UIWidget : public Component, public AlphaAnimatable {
public:
    Vec2 size() const { return size_; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    void setSize(Vec2 size);
    void setWidth(float width) { setSize(Vec2{width, size_.y}); }
    void setHeight(float height) { setSize(Vec2{size_.x, height}); }

    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot);

    Color color() const { return color_; }
    void setColor(Color color);
    float alpha() const { return color_.a; }
    void setAlpha(float alpha);
    // Animation clips' alpha keys fade the widget.
    void setAnimatedAlpha(float alpha) override { setAlpha(alpha); }

    int depth() const { return depth_; }
    void setDepth(int depth);

    // The widget's rectangle in its object's own space.
    Rect localRect() const;
    // Its alpha times every widget and panel alpha above it.
    float finalAlpha() const;
    // The nearest live panel at or above this widget (found once, again after the tree changes).
    UIPanel* panel() const;

    // Asks for the widget's pieces to be built again.
    void markChanged();
    // Moves on each time the widget's pieces may have changed; its panel keeps the pieces it last
    // built while this stands still.
    std::uint64_t changeCount() const { return changes_; }

    // Where the widget's panel last placed its pieces, and what they were built for; the panel hands
    // that placement in again while the widget, its alpha and the atlas stay as they were.
    struct KeptPieces {
        UIGeometry::Recording pieces;
        std::uint64_t changes = 0;
        std::uint64_t atlasRevision = 0;
        float alpha = 0.0f;
        bool valid = false;
    };
    // Made the first time the widget is drawn: widgets never drawn (culled entries, closed windows)
    // keep nothing.
    KeptPieces& keptPieces();

    // Adds the widget's pieces to its panel's geometry (already set to this widget's transform).
    // `alpha` is the widget's own alpha times the widget alphas between it and its panel.
    virtual void fill(UIGeometry& out, float alpha) = 0;

protected:
    UIWidget();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The size was set from outside (labels lay their text out again).
    virtual void onSizeChanged() {}
    // Sets the size without calling onSizeChanged (labels that size themselves).
    void assignSize(Vec2 size);

private:
    Vec2 size_{100.0f, 100.0f};
    Vec2 pivot_{0.5f, 0.5f};
    Color color_ = Color::white();
    int depth_ = 0;
    std::uint64_t changes_ = 0;
    std::unique_ptr<KeptPieces> kept_;
    mutable UIPanel* panel_ = nullptr;
    mutable std::uint64_t panelSeen_ = 0;  // the tree version `panel_` was found at
};

}  // namespace vt
