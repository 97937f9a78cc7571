/*
 * Keeps the focus ring registered with the UI focus while the component is enabled, and fits it to
 * whatever collider the focus names. Both happen through showOver, which places and resizes the
 * ring's widgets for a target and then switches them on, or switches them off for nullptr.
 */
#include "engine/ui/UIFocusRing.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIWidget.h"

namespace vt {

void UIFocusRing::OnEnable() {
    // Hidden until the focus shows over a button.
    showOver(nullptr);
    if (!registered_) UI::system().focus().addRing(this);
    registered_ = true;
}

void UIFocusRing::OnDisable() {
    if (registered_) UI::system().focus().removeRing(this);
    registered_ = false;
}

// The registered_ flag makes this harmless when OnDisable has already taken the ring out.
void UIFocusRing::OnDestroy() { OnDisable(); }

void UIFocusRing::showOver(const UIBoxCollider* target) {
    GameObject& self = gameObject();
    if (target) {
        // The button's rectangle, carried into the ring's parent's space.
        const Rect r = target->localRect();
        const Transform& from = target->gameObject().transform();
        const Vec3 a = from.transformPoint(Vec3{r.x, r.y, 0.0f});
        const Vec3 b = from.transformPoint(Vec3{r.x + r.width, r.y + r.height, 0.0f});
        const GameObject* parent = self.parent();
        const Vec3 la = parent ? parent->transform().inverseTransformPoint(a) : a;
        const Vec3 lb = parent ? parent->transform().inverseTransformPoint(b) : b;
        const Vec3 centre = (la + lb) * 0.5f;
        // Corners at (-50, -20) and (50, 20) with a margin of 10 give 120 by 60. The absolute
        // values keep the size positive when a mirrored transform swaps the corners.
        const Vec2 size{std::fabs(lb.x - la.x) + 2.0f * margin.x, std::fabs(lb.y - la.y) + 2.0f * margin.y};
        const Vec3 now = self.transform().localPosition();
        if (now.x != centre.x || now.y != centre.y) self.transform().setLocalPosition(Vec3{centre.x, centre.y, now.z});
        for (const auto& c : self.components()) {
            if (auto* w = dynamic_cast<UIWidget*>(c.get())) {
                if (w->size() != size) w->setSize(size);
            }
        }
    }
    const bool on = target != nullptr;
    for (const auto& c : self.components()) {
        // Only the widgets are switched, not this component, so a hidden ring stays registered and
        // can be shown again.
        if (auto* w = dynamic_cast<UIWidget*>(c.get()); w && w->enabled() != on) w->setEnabled(on);
    }
}

}  // namespace vt
