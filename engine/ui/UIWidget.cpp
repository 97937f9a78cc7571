/*
 * Holds a widget's size, pivot, colour and depth, and tells its panel when a rebuild is needed.
 * Setters return early when the value is unchanged, so writing the same value every frame costs no
 * rebuild. Real changes go through markChanged, which moves the change count on and marks the
 * panel dirty.
 */
#include "engine/ui/UIWidget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

namespace vt {

UIWidget::UIWidget() { setKinds(ui_hierarchy::kWidgetKind); }

UIWidget::KeptPieces& UIWidget::keptPieces() {
    if (!kept_) kept_ = std::make_unique<KeptPieces>();
    return *kept_;
}

void UIWidget::setSize(Vec2 size) {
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

Rect UIWidget::localRect() const { return Rect{-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

// A live panel on the widget's own object counts first, then each enabled widget and panel on the
// ancestors. For example, a widget at 0.5 under a parent widget at 0.8 and a panel at 0.5 ends at
// 0.2.
float UIWidget::finalAlpha() const {
    float a = color_.a;
    for (const auto& c : gameObject().components()) {
        if (const UIPanel* own = ui_hierarchy::panelIn(*c); own && !c->isDestroyed()) {
            if (own->isActiveAndEnabled()) a *= own->alpha();
            break;
        }
    }
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (const UIWidget* w = ui_hierarchy::widgetIn(*c); w && w->isActiveAndEnabled()) a *= w->alpha();
            if (const UIPanel* p = ui_hierarchy::panelIn(*c); p && p->isActiveAndEnabled()) a *= p->alpha();
        }
    }
    return a;
}

UIPanel* UIWidget::panel() const {
    // Any change to the tree version makes the cached pointer stale, so the search runs again
    // before the pointer is used.
    if (panelSeen_ != Component::treeVersion()) {
        panel_ = ui_hierarchy::panelOf(gameObject());
        panelSeen_ = Component::treeVersion();
    }
    return panel_;
}

void UIWidget::markChanged() {
    ++changes_;
    // A disabled widget still counts the change, but its panel is left alone until OnEnable marks
    // it.
    if (!isActiveAndEnabled()) return;
    if (UIPanel* p = panel()) p->markDirty();
}

void UIWidget::Awake() { gameObject().setLayer(UIRoot::kLayer); }

void UIWidget::OnEnable() {
    ++changes_;
    if (UIPanel* p = panel()) p->markDirty();
}

void UIWidget::OnDisable() {
    if (UIPanel* p = panel()) p->markDirty();
}

}  // namespace vt
