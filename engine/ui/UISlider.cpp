/*
 * Keeps a value between 0 and 1 and mirrors it in a foreground widget and a thumb. Pointer
 * positions pass through valueAt, which turns a world point into a fraction of the bar, and then
 * through setValue, which snaps, stores, redraws and calls the listeners. Redrawing is gathered in
 * show, so the setters end up there whether or not listeners are told.
 */
#include "engine/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace vt {

void UISlider::Awake() {
    // UISystem::raycast skips colliders on other layers, so without this a press would miss the
    // slider's own collider.
    gameObject().setLayer(UIRoot::kLayer);
    show();
}

void UISlider::setForeground(UIWidget* widget) {
    foreground_ = widget;
    show();
}

void UISlider::setThumb(GameObject* thumb) {
    thumb_ = thumb;
    show();
}

Rect UISlider::barRect() const {
    if (const auto* w = gameObject().getComponent<UIWidget>()) return w->localRect();
    if (const auto* c = gameObject().getComponent<UIBoxCollider>()) return c->localRect();
    return Rect{-50.0f, -5.0f, 100.0f, 10.0f};
}

float UISlider::snapped(float value) const {
    value = std::clamp(value, 0.0f, 1.0f);
    if (numberOfSteps >= 2) {
        const auto steps = static_cast<float>(numberOfSteps - 1);
        // With 5 steps the value is rounded to quarters: 0.3 * 4 = 1.2 rounds to 1, giving 0.25.
        value = std::round(value * steps) / steps;
    }
    return value;
}

void UISlider::setValue(float value) {
    value = snapped(value);
    // Compared after snapping, so a drag that stays within one step calls nobody.
    if (value == value_) return;
    value_ = value;
    show();
    // The loop runs over a copy, so a callback may add to or clear `onChange`.
    const std::vector<std::function<void(float)>> callbacks = onChange;
    for (const auto& cb : callbacks) {
        if (cb) cb(value_);
    }
}

void UISlider::setValueWithoutNotify(float value) {
    value_ = snapped(value);
    show();
}

void UISlider::stepBy(int steps) {
    const float step = numberOfSteps >= 2 ? 1.0f / static_cast<float>(numberOfSteps - 1) : keyStep;
    setValue(value_ + step * static_cast<float>(steps));
}

float UISlider::valueAt(Vec3 worldPoint) const {
    const Vec3 local = transform().inverseTransformPoint(worldPoint);
    const Rect bar = barRect();
    // Not clamped: a point left of or below the bar gives a negative fraction. A bar without size
    // gives 0 instead of dividing by zero.
    if (vertical) return bar.height > 0.0f ? (local.y - bar.y) / bar.height : 0.0f;
    return bar.width > 0.0f ? (local.x - bar.x) / bar.width : 0.0f;
}

void UISlider::onPointerDown(const UIPointerEvent& e) {
    const GameObject* thumb = thumb_.get();
    const bool onThumb = thumb && e.pressedObject && (e.pressedObject == thumb || e.pressedObject->isChildOf(thumb));
    if (onThumb) {
        // Grabbing the thumb keeps the value; only the drag moves it.
        grabOffset_ = valueAt(e.worldPosition) - value_;
        return;
    }
    grabOffset_ = 0.0f;
    setValue(valueAt(e.worldPosition));
}

void UISlider::onPointerDrag(const UIPointerEvent& e) { setValue(valueAt(e.worldPosition) - grabOffset_); }

void UISlider::show() {
    const Rect bar = barRect();
    if (UIWidget* fg = foreground_.get()) {
        auto* sprite = dynamic_cast<UISprite*>(fg);
        if (sprite && sprite->fill() != UIFill::None) {
            sprite->setFillAmount(value_);
        } else if (vertical) {
            fg->setHeight(bar.height * value_);
        } else {
            fg->setWidth(bar.width * value_);
        }
    }
    if (GameObject* thumb = thumb_.get()) {
        // Only the coordinate along the bar is replaced, in the slider's space, so the thumb keeps
        // its offset across the bar whatever its parent is.
        Vec3 local = transform().inverseTransformPoint(thumb->transform().position());
        if (vertical) {
            local.y = bar.y + bar.height * value_;
        } else {
            local.x = bar.x + bar.width * value_;
        }
        thumb->transform().setPosition(transform().transformPoint(local));
    }
}

}  // namespace vt
