#include "engine/ui/UIFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFocusRing.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISystem.h"

namespace vt {
namespace {

// A candidate farther off the line of a step counts as this much farther along it.
constexpr float kSideWeight = 2.5f;

Vec2 direction(int step) {
    switch (step) {
        case 1: return {0.0f, 1.0f};
        case 2: return {0.0f, -1.0f};
        case 3: return {-1.0f, 0.0f};
        case 4: return {1.0f, 0.0f};
        default: return {0.0f, 0.0f};
    }
}

// The input is read from the system once a frame: an idle frame costs a few loads.
bool key(const bool (&keys)[static_cast<int>(Key::Count)], Key k) { return keys[static_cast<int>(k)]; }
bool pad(const bool (&buttons)[static_cast<int>(PadButton::Count)], PadButton b) { return buttons[static_cast<int>(b)]; }

bool pressWentDown(const InputSystem& in) {
    return key(in.keyDown, Key::Enter) || key(in.keyDown, Key::Space) || pad(in.padDown, PadButton::A);
}

bool pressCameUp(const InputSystem& in) {
    return key(in.keyUp, Key::Enter) || key(in.keyUp, Key::Space) || pad(in.padUp, PadButton::A);
}

}  // namespace

void UIFocus::addRing(UIFocusRing* ring) {
    if (std::find(rings_.begin(), rings_.end(), ring) == rings_.end()) rings_.push_back(ring);
}

void UIFocus::removeRing(UIFocusRing* ring) { std::erase(rings_, ring); }

UIFocus::Step UIFocus::readStep(const InputSystem& in, float now) {
    if (key(in.keyDown, Key::Up) || pad(in.padDown, PadButton::DpadUp)) return Step::Up;
    if (key(in.keyDown, Key::Down) || pad(in.padDown, PadButton::DpadDown)) return Step::Down;
    if (key(in.keyDown, Key::Left) || pad(in.padDown, PadButton::DpadLeft)) return Step::Left;
    if (key(in.keyDown, Key::Right) || pad(in.padDown, PadButton::DpadRight)) return Step::Right;
    // The left stick: a step when it is pushed past half way, again while it is held there.
    const float x = in.padAxis[static_cast<int>(PadAxis::LeftX)];
    const float y = in.padAxis[static_cast<int>(PadAxis::LeftY)];
    Step stick = Step::None;
    if (std::max(std::fabs(x), std::fabs(y)) >= InputSystem::kAxisPress) {
        stick = std::fabs(y) >= std::fabs(x) ? (y > 0.0f ? Step::Up : Step::Down) : (x > 0.0f ? Step::Right : Step::Left);
    }
    if (stick != stickStep_) {
        stickStep_ = stick;
        stickNext_ = now + repeatDelay;
        return stick;
    }
    if (stick != Step::None && now >= stickNext_) {
        stickNext_ = now + repeatInterval;
        return stick;
    }
    return Step::None;
}

bool UIFocus::valid(UISystem& ui, const UIBoxCollider* c) const {
    if (!c || c->fullScreen || !c->isActiveAndEnabled() || c->gameObject().layer() != UIRoot::kLayer) return false;
    const auto* button = c->gameObject().getComponent<UIButton>();
    const auto* slider = button ? nullptr : c->gameObject().getComponent<UISlider>();
    if (!(button && button->isActiveAndEnabled()) && !(slider && slider->isActiveAndEnabled())) return false;
    const UIRoot* root = c->root();
    if (!root || !root->isActiveAndEnabled()) return false;
    // A finger at its centre would press it: nothing lies over it and it is on the screen.
    const Vec2 at = UI::screenPointOf(c->gameObject());
    if (!root->visibleRect().contains(const_cast<UIRoot*>(root)->screenToUI(at))) return false;
    return ui.raycast(at) == c;
}

UIBoxCollider* UIFocus::firstCandidate(UISystem& ui) const {
    UIBoxCollider* best = nullptr;
    bool bestFirst = false;
    Vec2 bestAt{0.0f};
    for (UIBoxCollider* c : ui.colliders()) {
        if (!valid(ui, c)) continue;
        const auto* button = c->gameObject().getComponent<UIButton>();
        const bool first = button && button->focusFirst;
        const Vec2 at = UI::screenPointOf(c->gameObject());
        // A main button first; then the highest on the screen, then the leftmost.
        const bool better = !best || (first && !bestFirst) ||
                            (first == bestFirst && (at.y > bestAt.y + 0.5f || (std::fabs(at.y - bestAt.y) <= 0.5f && at.x < bestAt.x)));
        if (better) {
            best = c;
            bestFirst = first;
            bestAt = at;
        }
    }
    return best;
}

UIBoxCollider* UIFocus::neighbour(UISystem& ui, Step step) const {
    const UIBoxCollider* from = focused_.get();
    if (!from) return nullptr;
    const Vec2 d = direction(static_cast<int>(step));
    const Vec2 origin = UI::screenPointOf(from->gameObject());
    UIBoxCollider* best = nullptr;
    float bestScore = 0.0f;
    for (UIBoxCollider* c : ui.colliders()) {
        if (c == from || !valid(ui, c)) continue;
        const Vec2 delta = UI::screenPointOf(c->gameObject()) - origin;
        const float along = delta.x * d.x + delta.y * d.y;
        if (along <= 1.0f) continue;
        const float side = std::fabs(delta.x * d.y - delta.y * d.x);
        const float score = along + side * kSideWeight;
        if (!best || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

bool UIFocus::scrollOn(Step step) {
    UIBoxCollider* from = focused_.get();
    UIScrollView* view = from ? from->gameObject().getComponentInParent<UIScrollView>() : nullptr;
    if (!view || !view->isActiveAndEnabled()) return false;
    const bool vertical = step == Step::Up || step == Step::Down;
    if (vertical != (view->movement == UIScrollMovement::Vertical)) return false;
    // A row: the focused button's size along the list, a little more for the gap between rows.
    const Rect r = from->localRect();
    const float row = (vertical ? r.height : r.width) * 1.25f;
    const Vec2 d = direction(static_cast<int>(step));
    // The content moves against the step, so what lies beyond comes into view; never past its end.
    const Vec3 before = view->transform().localPosition();
    view->moveRelative(-d * row);
    if (view->restrictWithinPanel) view->moveRelative(view->constrainOffset());
    return view->transform().localPosition() != before;
}

void UIFocus::hideRings() {
    for (UIFocusRing* r : rings_) r->showOver(nullptr);
}

void UIFocus::placeRing() {
    const UIBoxCollider* target = focused_.get();
    const UIRoot* root = target ? target->root() : nullptr;
    // One ring shows: the first in the button's root, else the first of all.
    UIFocusRing* chosen = nullptr;
    for (UIFocusRing* r : rings_) {
        if (!r->isActiveAndEnabled()) continue;
        if (!chosen) chosen = r;
        if (root && ui_hierarchy::rootOf(r->gameObject()) == root) {
            chosen = r;
            break;
        }
    }
    for (UIFocusRing* r : rings_) r->showOver(r == chosen ? target : nullptr);
}

void UIFocus::update(UISystem& ui) {
    const InputSystem& in = Input::system();
    const bool keyed = in.lastDevice != InputDevice::Pointer;
    const float now = static_cast<float>(Engine::current().unscaledTime());
    // The stick is followed even while the focus rests, so a stick held on from play moves nothing.
    const Step step = readStep(in, now);
    if ((!enabled || !keyed) && !shown_ && !pressed_) return;
    const bool down = pressWentDown(in);
    const bool up = pressCameUp(in);

    if (!enabled || !keyed) {
        if (pressed_) ui.focusPointerUp(pressedAt_, true);
        pressed_.reset();
        if (shown_) hideRings();
        shown_ = false;
        return;
    }

    // The focus comes back to a window's main button when its own has gone (a window closed).
    if (!valid(ui, focused_.get())) focused_ = firstCandidate(ui);
    const bool wasShown = shown_;
    shown_ = focused_.get() != nullptr;
    // The first key after the pointer only shows where the focus is.
    // A focused slider takes the steps along its bar as changes of its value.
    UISlider* slider = focused_ ? focused_->gameObject().getComponent<UISlider>() : nullptr;
    int change = 0;
    if (slider && wasShown) {
        const Step less = slider->vertical ? Step::Down : Step::Left;
        const Step more = slider->vertical ? Step::Up : Step::Right;
        change = step == less ? -1 : step == more ? 1 : 0;
    }
    if (change != 0) {
        slider->stepBy(change);
    } else if (wasShown && step != Step::None) {
        UIBoxCollider* next = neighbour(ui, step);
        // At the edge of a scrolling list the list moves on by a row and the focus follows into it.
        if (!next && scrollOn(step)) next = neighbour(ui, step);
        if (next) focused_ = next;
    }
    // A held press on a button the focus has left lets go without a click.
    if (pressed_ && pressed_.get() != focused_.get()) {
        ui.focusPointerUp(pressedAt_, true);
        pressed_.reset();
    }
    // A slider is not pressed: a finger at its centre would set it half way.
    if (down && focused_ && !pressed_ && !focused_->gameObject().getComponent<UISlider>()) {
        pressedAt_ = UI::screenPointOf(focused_->gameObject());
        pressed_ = focused_;
        ui.focusPointerDown(pressedAt_);
    }
    if (up && pressed_) {
        pressed_.reset();
        ui.focusPointerUp(pressedAt_, false);
    }
    placeRing();
}

}  // namespace vt
