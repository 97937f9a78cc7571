#include "engine/ui/UIScreenFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace vt {

UIScreenFit& UIScreenFit::of(GameObject* o) {
    auto* fit = o->getComponent<UIScreenFit>();
    return fit ? *fit : *o->addComponent<UIScreenFit>();
}

void UIScreenFit::fillScreen(GameObject* o) {
    UIScreenFit& fit = of(o);
    fit.set(fit.edge_, Fill::Screen);
}

void UIScreenFit::fillWidth(GameObject* o) {
    UIScreenFit& fit = of(o);
    fit.set(fit.edge_, Fill::Width);
}

void UIScreenFit::pinToTop(GameObject* o) {
    UIScreenFit& fit = of(o);
    fit.set(Edge::Top, fit.fill_);
}

void UIScreenFit::pinToFoot(GameObject* o) {
    UIScreenFit& fit = of(o);
    fit.set(Edge::Bottom, fit.fill_);
}

void UIScreenFit::pinToSide(GameObject* o, bool right) { of(o).setSide(right ? Side::Right : Side::Left); }

void UIScreenFit::LateUpdate() {
    // Pins and a fill to the width depend on the window's size alone; a fill to the whole window on
    // where the object stands too, and any fill on others not having resized the widget since.
    const bool moved = Screen::width() != fittedWidth_ || Screen::height() != fittedHeight_ ||
                       Screen::safeInsets() != fittedInsets_;
    bool resized = fill_ == Fill::Screen;
    if (!resized && fill_ == Fill::Width) {
        const UIWidget* widget = gameObject().getComponent<UIWidget>();
        resized = widget && widget->size() != filledSize_;
    }
    if (moved || resized) apply();
}

void UIScreenFit::set(Edge edge, Fill fill) {
    edge_ = edge;
    fill_ = fill;
    apply();
}

void UIScreenFit::setSide(Side side) {
    side_ = side;
    apply();
}

void UIScreenFit::apply() {
    const UIRoot* root = ui_hierarchy::rootOf(gameObject());
    if (!root) return;
    fittedWidth_ = Screen::width();
    fittedHeight_ = Screen::height();
    fittedInsets_ = Screen::safeInsets();
    const Rect visible = root->visibleRect();
    // Pins keep clear of the safe area's insets too (a notch, a home bar); fills still cover them.
    const UIRoot::UIInsets inset = root->safeInsets();
    const float halfHeight = UIRoot::kReferenceHeight * 0.5f;
    const float halfWidth = UIRoot::kReferenceWidth * 0.5f;

    Vec2 shift{0.0f};
    if (edge_ == Edge::Top) shift.y = std::max(0.0f, visible.y + visible.height - halfHeight) - inset.top;
    if (edge_ == Edge::Bottom) shift.y = std::min(0.0f, visible.y + halfHeight) + inset.bottom;
    if (side_ == Side::Right) shift.x = std::max(0.0f, visible.x + visible.width - halfWidth) - inset.right;
    if (side_ == Side::Left) shift.x = std::min(0.0f, visible.x + halfWidth) + inset.left;
    if (shift != shift_) {
        // The root's step, in the parent's space (the parent may be moved or scaled).
        Transform& t = transform();
        const Transform& rt = root->transform();
        const Vec3 a = rt.transformPoint(Vec3{0.0f, 0.0f, 0.0f});
        const Vec3 b = rt.transformPoint(Vec3{shift - shift_, 0.0f});
        const Transform* parent = t.parent();
        const Vec3 step = parent ? parent->inverseTransformPoint(b) - parent->inverseTransformPoint(a) : b - a;
        t.setLocalPosition(t.localPosition() + step);
        shift_ = shift;
    }

    UIWidget* widget = gameObject().getComponent<UIWidget>();
    if (!widget || fill_ == Fill::None) return;
    if (baseSize_.x <= 0.0f || widget->size() != filledSize_) baseSize_ = widget->size();
    Vec2 size = baseSize_;
    if (fill_ == Fill::Width) {
        size.x = std::max(baseSize_.x, visible.width);
    } else if (baseSize_.x > 0.0f && baseSize_.y > 0.0f) {
        // Centred where it stands, it must reach the farther edge of the window on each axis.
        const Vec3 at = root->transform().inverseTransformPoint(transform().position());
        const float needWidth = 2.0f * std::max(std::abs(visible.x - at.x), std::abs(visible.x + visible.width - at.x));
        const float needHeight = 2.0f * std::max(std::abs(visible.y - at.y), std::abs(visible.y + visible.height - at.y));
        const float grow = std::max({1.0f, needWidth / baseSize_.x, needHeight / baseSize_.y});
        size = baseSize_ * grow;
    }
    filledSize_ = size;
    if (widget->size() != size) widget->setSize(size);
}

}  // namespace vt
