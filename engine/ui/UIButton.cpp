/*
 * Turns pointer events into a button's held look and its click callbacks. Down and up go through
 * showPressed(), which acts once per change of state and puts the target's sprite and colour back
 * on release; the click event runs the callback list. Disabling the button or making it
 * non-interactable also ends the held look.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace vt {

void UIButton::Awake() {
    gameObject().setLayer(UIRoot::kLayer);
    // A target or normal sprite set before this runs is kept; otherwise the target's current
    // sprite name becomes the one to restore.
    if (!target_) target_ = gameObject().getComponent<UISprite>();
    if (normalSprite_.empty()) {
        if (UISprite* s = target_.get()) normalSprite_ = s->spriteName();
    }
}

void UIButton::setNormalSprite(std::string name) {
    normalSprite_ = std::move(name);
    // While a pressed sprite is showing, the new name waits until release puts it on.
    if (!pressed_ || pressedSprite_.empty()) {
        if (UISprite* s = target(); s && !normalSprite_.empty()) s->setSpriteName(normalSprite_);
    }
}

void UIButton::setPressedSprite(std::string name) {
    pressedSprite_ = std::move(name);
    if (pressed_) showPressed(true);
}

void UIButton::setTarget(UISprite* sprite) { target_ = sprite; }

UISprite* UIButton::target() const {
    if (UISprite* s = target_.get()) return s;
    return gameObject().getComponent<UISprite>();
}

UIBoxCollider* UIButton::collider() const { return gameObject().getComponent<UIBoxCollider>(); }

bool UIButton::interactable() const {
    const UIBoxCollider* c = collider();
    return c && c->enabled();
}

void UIButton::setInteractable(bool on) {
    if (UIBoxCollider* c = collider()) c->setEnabled(on);
    if (!on) showPressed(false);
}

void UIButton::click() {
    // The list may grow or the button die while it runs; walk a copy.
    const std::vector<std::function<void()>> callbacks = onClick;
    for (const auto& cb : callbacks) {
        if (cb) cb();
    }
}

void UIButton::onPointerDown(const UIPointerEvent&) { showPressed(true); }
void UIButton::onPointerUp(const UIPointerEvent&, bool) { showPressed(false); }
void UIButton::onPointerClick(const UIPointerEvent&) { click(); }

void UIButton::OnDisable() { showPressed(false); }

void UIButton::showPressed(bool pressed) {
    UISprite* s = target();
    // Repeated calls stop here; a second press would otherwise store the tinted colour as the rest
    // colour.
    if (pressed == pressed_) return;
    pressed_ = pressed;
    if (!s) return;
    if (pressed) {
        if (!pressedSprite_.empty()) s->setSpriteName(pressedSprite_);
        // Saved before tinting: red 0.5 under the default tint of 0.82 shows as 0.41 and returns
        // to exactly 0.5.
        restColor_ = s->color();
        s->setColor(Color::rgba(restColor_.r * pressedTint.r, restColor_.g * pressedTint.g, restColor_.b * pressedTint.b,
                                restColor_.a * pressedTint.a));
        tinted_ = true;
    } else {
        if (!normalSprite_.empty()) s->setSpriteName(normalSprite_);
        // Guards against restoring a colour that was not saved, as when the press found no target.
        if (tinted_) s->setColor(restColor_);
        tinted_ = false;
    }
}

}  // namespace vt
