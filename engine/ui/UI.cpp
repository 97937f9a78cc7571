#include "engine/ui/UI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIBoxCollider.h"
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

}  // namespace vt
