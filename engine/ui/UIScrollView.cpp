/*
 * Scrolls content by moving the view's object and shifting its panel's clip offset the opposite
 * way. Drags and the per-frame Update both move it through moveRelative, and with
 * restrictWithinPanel on both ask constrainOffset how far the content is from filling the window.
 * That tries the cheaper contentCovers first and measures with contentBounds only when an end may
 * be near. Drags also build up a velocity, which Update spends as a glide after release; then a
 * spring closes any gap, and settled_ stops the work until the next move.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UIWrapContent.h"

namespace vt {
namespace {

// What getComponent<UIWidget> finds, told by the kind bits.
const UIWidget* firstWidget(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (const UIWidget* w = ui_hierarchy::widgetIn(*c); w && !c->isDestroyed()) return w;
    }
    return nullptr;
}

}  // namespace

void UIScrollView::Awake() {
    gameObject().setLayer(UIRoot::kLayer);
    // resetPosition returns to this place and clip offset, so both are recorded before started_
    // lets it use them.
    startPosition_ = transform().localPosition();
    if (const UIPanel* p = panel()) startClipOffset_ = p->clipOffset();
    started_ = true;
}

UIPanel* UIScrollView::panel() const { return gameObject().getComponent<UIPanel>(); }

Vec2 UIScrollView::alongAxis(Vec2 v) const {
    return movement == UIScrollMovement::Horizontal ? Vec2{v.x, 0.0f} : Vec2{0.0f, v.y};
}

void UIScrollView::moveRelative(Vec2 delta) {
    if (delta == Vec2{0.0f}) return;
    transform().setLocalPosition(transform().localPosition() + Vec3{delta, 0.0f});
    // The opposite shift holds the window still: content moved up by 30 takes the panel's space up
    // with it, so the clip rectangle goes down by 30 within that space.
    if (UIPanel* p = panel()) p->setClipOffset(p->clipOffset() - delta);
    settled_ = false;
    // Called from a copy, so a callback may add to or remove from onMove without upsetting the
    // loop.
    const std::vector<std::function<void()>> callbacks = onMove;
    for (const auto& cb : callbacks) {
        if (cb) cb();
    }
}

void UIScrollView::resetPosition() {
    velocity_ = Vec2{0.0f};
    dragging_ = false;
    if (!started_) return;
    transform().setLocalPosition(startPosition_);
    if (UIPanel* p = panel()) p->setClipOffset(startClipOffset_);
    std::vector<UIWrapContent*> lists;
    gameObject().getComponentsInChildren(lists, true);
    // The lists are reset after the view and its clip offset are back at the start, so they lay
    // out against the restored window.
    for (UIWrapContent* list : lists) list->resetChildPositions();
    settled_ = false;
}

Rect UIScrollView::contentBounds() const {
    Vec2 lo{1e30f};
    Vec2 hi{-1e30f};
    bool any = false;
    const Mat4 toPanel = transform().worldToLocalMatrix();
    auto walk = [&](auto&& self, const GameObject& o) -> void {
        if (!o.activeInHierarchy()) return;
        if (&o != &gameObject()) {
            if (const UIWidget* w = firstWidget(o); w && w->isActiveAndEnabled()) {
                const Rect r = w->localRect();
                const Mat4 m = toPanel * o.transform().localToWorldMatrix();
                // All four corners are taken because a rotated widget's extremes need not come
                // from two opposite ones.
                for (const Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y + r.height}, Vec2{r.x + r.width, r.y},
                                     Vec2{r.x, r.y + r.height}}) {
                    const Vec2 q = Vec2(m * Vec4(c, 0.0f, 1.0f));
                    lo = glm::min(lo, q);
                    hi = glm::max(hi, q);
                }
                any = true;
            }
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
    };
    walk(walk, gameObject());
    if (!any) return Rect{};
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UIScrollView::contentCovers(const Rect& clip) const {
    ++walks_;
    Vec2 lo{1e30f};
    Vec2 hi{-1e30f};
    bool any = false;
    const GameObject& view = gameObject();
    auto walk = [&](auto&& self, const GameObject& o, std::uint64_t newest) -> void {
        if (!o.activeInHierarchy()) return;
        if (&o != &view) {
            // The newest version on the way down from the view stands for the whole chain of
            // transforms. The view's own is left out, so scrolling alone makes no kept rectangle
            // stale.
            newest = std::max(newest, o.transform().localVersion());
            if (const UIWidget* w = firstWidget(o); w && w->isActiveAndEnabled()) {
                const ObjectId id = w->id();
                // Generation and index together form the key, so a new widget that reuses an old
                // index does not inherit its rectangle.
                KeptRect& k = kept_[(static_cast<std::uint64_t>(id.generation) << 32) | id.index];
                if (k.walk == 0 || k.version != newest || k.changes != w->changeCount()) {
                    // Local matrices are multiplied from the widget up to just below the view,
                    // which gives panel space without the view's own placement.
                    Mat4 m{1.0f};
                    for (const GameObject* a = &o; a && a != &view; a = a->parent()) m = a->transform().localMatrix() * m;
                    const Rect r = w->localRect();
                    Vec2 rlo{1e30f};
                    Vec2 rhi{-1e30f};
                    for (const Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y + r.height}, Vec2{r.x + r.width, r.y},
                                         Vec2{r.x, r.y + r.height}}) {
                        const Vec2 q = Vec2(m * Vec4(c, 0.0f, 1.0f));
                        rlo = glm::min(rlo, q);
                        rhi = glm::max(rhi, q);
                    }
                    k.rect = Rect{rlo.x, rlo.y, rhi.x - rlo.x, rhi.y - rlo.y};
                    k.version = newest;
                    k.changes = w->changeCount();
                }
                k.walk = walks_;
                lo = glm::min(lo, Vec2{k.rect.x, k.rect.y});
                hi = glm::max(hi, Vec2{k.rect.x + k.rect.width, k.rect.y + k.rect.height});
                any = true;
            }
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i), newest);
    };
    walk(walk, view, 0);
    // Now and then, forget the widgets no longer below.
    if (walks_ % 256 == 0) std::erase_if(kept_, [this](const auto& e) { return e.second.walk != walks_; });
    if (!any) return false;
    // The exact bounds differ from these by float rounding only, far below the unit kept spare.
    constexpr float kSpare = 1.0f;
    if (movement == UIScrollMovement::Horizontal) {
        return hi.x - lo.x > clip.width + kSpare && clip.x - lo.x > kSpare && (clip.x + clip.width) - hi.x < -kSpare;
    }
    // True only when both ends overshoot by more than a unit. For a window from -400 to 400,
    // content from -900 to 450 passes; content ending at 400.5 fails and is measured exactly.
    return hi.y - lo.y > clip.height + kSpare && (clip.y + clip.height) - hi.y < -kSpare && clip.y - lo.y > kSpare;
}

Vec2 UIScrollView::constrainOffset() const {
    const UIPanel* p = panel();
    if (!p) return Vec2{0.0f};
    const Rect clip = p->clipRect();
    // Deep inside the content the answer is no move, however exactly its bounds are worked out.
    if (contentCovers(clip)) return Vec2{0.0f};
    const Rect content = contentBounds();
    if (content.width <= 0.0f && content.height <= 0.0f) return Vec2{0.0f};
    Vec2 offset{0.0f};
    if (movement == UIScrollMovement::Horizontal) {
        // Offsets are how far the content must move. Content narrower than the window sits at its left.
        const float left = clip.x - content.x;
        const float right = (clip.x + clip.width) - (content.x + content.width);
        if (content.width <= clip.width || left < 0.0f) {
            offset.x = left;
        } else if (right > 0.0f) {
            offset.x = right;
        }
    } else {
        // Content shorter than the window sits at its top edge.
        const float top = (clip.y + clip.height) - (content.y + content.height);
        const float bottom = clip.y - content.y;
        // With the window from -400 to 400, content from -700 to 300 has top = 100 and moves up
        // 100; content from -300 to 700 has bottom = -100 and moves down 100. Short content takes
        // the first branch whichever way it is off, so it never rests at the bottom.
        if (content.height <= clip.height || top > 0.0f) {
            offset.y = top;
        } else if (bottom < 0.0f) {
            offset.y = bottom;
        }
    }
    return offset;
}

Vec2 UIScrollView::toParent(Vec3 worldDelta, Vec3 worldAt) const {
    const GameObject* parent = gameObject().parent();
    if (!parent) return Vec2{worldDelta};
    // Mapping two points and subtracting cancels the parent's position but keeps its rotation and
    // scale: under a parent scaled by 2, a world step of 10 becomes 5.
    const Vec3 a = parent->transform().inverseTransformPoint(worldAt);
    const Vec3 b = parent->transform().inverseTransformPoint(worldAt - worldDelta);
    return Vec2{a - b};
}

void UIScrollView::onPointerDown(const UIPointerEvent&) {
    dragging_ = true;
    velocity_ = Vec2{0.0f};
}

void UIScrollView::onPointerDrag(const UIPointerEvent& e) {
    Vec2 delta = alongAxis(toParent(e.worldDelta, e.worldPosition));
    if (restrictWithinPanel) {
        // Past an end the content follows the finger at half the pace.
        const Vec2 offset = constrainOffset();
        // A negative dot product means the finger pulls away from where the content must go;
        // pulling back towards the window keeps the full pace.
        if (glm::dot(offset, delta) < 0.0f) delta *= 0.5f;
    }
    moveRelative(delta);
    const float dt = Time::unscaledDeltaTime();
    // Averaging with the previous velocity smooths uneven finger events. From rest, steady
    // movement at 300 units a second gives 150, then 225. Unscaled time keeps this working while
    // the game's time is paused.
    if (dt > 0.0f) velocity_ = velocity_ * 0.5f + (delta / dt) * 0.5f;
}

// The velocity is kept, so Update carries the glide on from here.
void UIScrollView::onPointerUp(const UIPointerEvent&, bool) { dragging_ = false; }

void UIScrollView::Update() {
    if (dragging_ || settled_) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0.0f) return;
    Vec2 offset = restrictWithinPanel ? constrainOffset() : Vec2{0.0f};
    if (glm::length(velocity_) > 1.0f) {
        // The glide ends when it heads away from the needed correction, or when the gap exceeds
        // half a unit whichever way it heads.
        if (glm::dot(offset, velocity_) < 0.0f || glm::length(offset) > 0.5f) {
            velocity_ = Vec2{0.0f};  // past an end: the spring takes over
        } else {
            moveRelative(velocity_ * dt);
            // Exponential decay makes the slowdown depend on elapsed time, not on the number of
            // frames.
            velocity_ *= std::exp(-momentumDamping * dt);
            return;
        }
    }
    velocity_ = Vec2{0.0f};
    offset = alongAxis(offset);
    if (glm::length(offset) < 0.01f) {
        // Reached a frame after the last step at the earliest, since moveRelative clears the flag.
        settled_ = true;
        return;
    }
    // The spring closes a fixed share of the gap for a given time: with springStrength * dt at
    // 0.1, a gap of 100 shrinks by about 9.5. It would never quite arrive, so the last half unit
    // is taken in one step.
    const Vec2 step = glm::length(offset) < 0.5f ? offset : offset * (1.0f - std::exp(-springStrength * dt));
    moveRelative(step);
}

}  // namespace vt
