/*
 * Forwards static calls to the current engine's UI system, which is looked up on each call rather
 * than kept here. The pointer queries rest on its raycast, and the pressable test joins that
 * raycast to the screen point worked out for an object.
 */
#include "engine/ui/UI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UISystem.h"

namespace vt {

UISystem& UI::system() { return Engine::current().ensureSystem<UISystem>(); }
SpriteAtlas& UI::atlas() { return system().atlas(); }
Font& UI::font() { return system().font(); }

bool UI::pressStartedOnUI(int fingerId) { return system().pressStartedOnUI(fingerId); }

bool UI::isPointerOverUI(Vec2 screenPosition) { return system().raycast(screenPosition) != nullptr; }

GameObject* UI::objectUnder(Vec2 screenPosition) {
    UIBoxCollider* c = system().raycast(screenPosition);
    return c ? &c->gameObject() : nullptr;
}

Vec2 UI::screenPointOf(const GameObject& object) {
    const UIRoot* root = ui_hierarchy::rootOf(object);
    // Without a root there is no mapping to the screen, so the result is (0, 0).
    if (!root) return Vec2{0.0f};
    Rect r{0.0f, 0.0f, 0.0f, 0.0f};
    if (const auto* c = object.getComponent<UIBoxCollider>()) {
        r = c->localRect();
    } else if (const auto* w = object.getComponent<UIWidget>()) {
        r = w->localRect();
    }
    // The centre goes through world space because object and root have separate local spaces; an
    // empty rectangle leaves the object's origin.
    const Vec3 world = object.transform().transformPoint(Vec3{r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
    const Vec3 ui = root->transform().inverseTransformPoint(world);
    return root->uiToScreen(Vec2{ui.x, ui.y});
}

bool UI::isPressable(const GameObject& object) {
    const UIBoxCollider* hit = system().raycast(screenPointOf(object));
    return hit && &hit->gameObject() == &object;
}

}  // namespace vt
