/*
 * Records where each named child stands at the start, then places them all again whenever the
 * screen's size changes. Every fit is computed from the recorded positions and sizes, not from the
 * current ones, so repeated fits never add up.
 */
#include "game/hall/HallTallSpread.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

float HallTallSpread::spreadFor(float visibleHeight) {
    // With a reference height of 800, 960 units give 1.2, 1200 would give 1.5 but is held at 1.3,
    // and 640 gives 1 rather than shrinking the layout.
    return std::clamp(visibleHeight / vt::UIRoot::kReferenceHeight, 1.0f, kMostSpread);
}

void HallTallSpread::Start() {
    vt::GameObject& window = gameObject();
    for (const std::string& name : spreadNames) {
        vt::GameObject* o = window.findChild(name);
        if (!o) continue;
        Part part;
        part.object = vt::Ref<vt::GameObject>(o);
        part.base = o->transform().localPosition();
        part.anchorY = part.base.y;
        // A child placed on another takes that one's height as its anchor, so both shift equally.
        // With a board at 200, a title at 230 and a spread of 1.2, both rise by 40 and stay 30
        // apart.
        for (const auto& [child, on] : onNames) {
            if (child != name) continue;
            if (const vt::GameObject* board = window.findChild(on)) part.anchorY = board->transform().localPosition().y;
        }
        if (std::find(growNames.begin(), growNames.end(), name) != growNames.end()) {
            if (auto* face = o->getComponent<vt::UISprite>()) {
                part.face = vt::Ref<vt::UISprite>(face);
                part.baseSize = face->size();
            }
        }
        parts_.push_back(part);
    }
    apply();
}

void HallTallSpread::LateUpdate() {
    if (vt::Screen::width() != fittedWidth_ || vt::Screen::height() != fittedHeight_) apply();
}

void HallTallSpread::apply() {
    fittedWidth_ = vt::Screen::width();
    fittedHeight_ = vt::Screen::height();
    const vt::UIRoot* root = vt::ui_hierarchy::rootOf(gameObject());
    if (!root) return;
    const float spread = spreadFor(root->visibleRect().height);
    // Half of the extra spread goes into height: 1.2 gives 1.1, and the limit of 1.3 gives 1.15.
    const float grow = 1.0f + (spread - 1.0f) * kButtonGrowth;
    for (Part& part : parts_) {
        vt::GameObject* o = part.object.get();
        if (!o) continue;
        o->transform().setLocalPosition(vt::Vec3{part.base.x, part.base.y + part.anchorY * (spread - 1.0f), part.base.z});
        if (vt::UISprite* face = part.face.get()) {
            face->setSize(vt::Vec2{part.baseSize.x, part.baseSize.y * grow});
            // The touch area takes the face's new height, so the grown part of the button responds
            // too; a collider with no height is left alone.
            if (auto* collider = o->getComponent<vt::UIBoxCollider>(); collider && collider->size.y > 0.0f) {
                collider->size.y = part.baseSize.y * grow;
            }
        }
    }
}
