/*
 * Holds the size, pivot, colour and depth shared by drawn widgets and reports each real change to
 * the nearest panel, which is marked dirty for rebuilding.
 */
#include "engine/ui/UIWidget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

namespace vt {

void UIWidget::setSize(Vec2 size) {
    // Negative sizes become zero before the comparison, so repeating one causes no new layout.
    size = glm::max(size, Vec2{0.0f});
    if (size == size_) return;
    size_ = size;
    onSizeChanged();
    markChanged();
}

void UIWidget::assignSize(Vec2 size) {
    size = glm::max(size, Vec2{0.0f});
    if (size == size_) return;
    size_ = size;
    markChanged();
}

void UIWidget::setPivot(Vec2 pivot) {
    if (pivot == pivot_) return;
    pivot_ = pivot;
    markChanged();
}

void UIWidget::setColor(Color color) {
    if (color == color_) return;
    color_ = color;
    markChanged();
}

void UIWidget::setAlpha(float alpha) {
    Color c = color_;
    c.a = alpha;
    setColor(c);
}

void UIWidget::setDepth(int depth) {
    if (depth == depth_) return;
    depth_ = depth;
    markChanged();
}

// A 100 by 100 widget with pivot 0.5 runs from -50 to 50; with pivot 0 it starts at 0.
Rect UIWidget::localRect() const { return Rect{-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

float UIWidget::finalAlpha() const {
    float a = color_.a;
    if (const auto* own = gameObject().getComponent<UIPanel>(); own && own->isActiveAndEnabled()) a *= own->alpha();
    // Climbs past the widget's own panel up to the top, so outer panels fade it too.
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (const auto* w = dynamic_cast<const UIWidget*>(c.get()); w && w->isActiveAndEnabled()) a *= w->alpha();
            if (const auto* p = dynamic_cast<const UIPanel*>(c.get()); p && p->isActiveAndEnabled()) a *= p->alpha();
        }
    }
    return a;
}

UIPanel* UIWidget::panel() const { return ui_hierarchy::panelOf(gameObject()); }

void UIWidget::markChanged() {
    // A disabled widget skips this; OnEnable marks the panel when it comes back.
    if (!isActiveAndEnabled()) return;
    if (UIPanel* p = panel()) p->markDirty();
}

void UIWidget::Awake() { gameObject().setLayer(UIRoot::kLayer); }

void UIWidget::OnEnable() {
    if (UIPanel* p = panel()) p->markDirty();
}

void UIWidget::OnDisable() {
    // Goes straight to the panel, because markChanged ignores a widget that is no longer enabled.
    if (UIPanel* p = panel()) p->markDirty();
}

}  // namespace vt
