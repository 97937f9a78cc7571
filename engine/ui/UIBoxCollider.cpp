/*
 * Answers whether a world point presses a UI object, and keeps the collider listed with the UI
 * system from enable to disable. root() gives the root found at the last enable.
 */
#include "engine/ui/UIBoxCollider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"

namespace vt {

Rect UIBoxCollider::localRect() const {
    // One positive side is enough to override the widget: size (10, 0) gives a rectangle of no
    // height.
    if (size.x > 0.0f || size.y > 0.0f) return Rect{center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    if (const auto* w = gameObject().getComponent<UIWidget>()) return w->localRect();
    return Rect{center.x, center.y, 0.0f, 0.0f};
}

UIRoot* UIBoxCollider::root() const { return root_.get(); }

bool UIBoxCollider::hits(Vec3 worldPoint) const {
    // Returns before the panel test, so clip rectangles do not limit a full-screen mask.
    if (fullScreen) return true;
    const Vec3 local = transform().inverseTransformPoint(worldPoint);
    if (!localRect().contains(Vec2{local.x, local.y})) return false;
    const UIPanel* panel = ui_hierarchy::panelOf(gameObject());
    return !panel || panel->isVisible(worldPoint);
}

void UIBoxCollider::Awake() { gameObject().setLayer(UIRoot::kLayer); }

void UIBoxCollider::OnEnable() {
    root_ = ui_hierarchy::rootOf(gameObject());
    UI::system().addCollider(this);
}

void UIBoxCollider::OnDisable() {
    // Looks the system up without creating it, and copes with there being no current engine.
    if (Engine* e = Engine::currentOrNull()) {
        if (UISystem* s = e->system<UISystem>()) s->removeCollider(this);
    }
}

}  // namespace vt
