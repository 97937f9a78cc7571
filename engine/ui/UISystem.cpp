/*
 * Routes fingers to UI handlers at the start of a frame and has the panels build their drawing at
 * its end. A touch becomes a Pointer record in press, which picks the topmost collider and fixes
 * the press and drag handlers for the finger's whole life; move and release then work from that
 * record. Ended records stay until the next beginFrame. Hit testing and drawing share
 * panelDrawsAfter, so the panel drawn on top is also the one that gets the finger. Handlers can
 * re-enter this class, so press, move and release call them using a copy of the record.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <climits>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UIHierarchy.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPointerHandler.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace vt {
namespace {

// The depth a collider is drawn at within its panel: its own widget's, else the highest of the
// widgets below it, else on top of the panel's widgets.
int drawnDepth(const GameObject& object, const UIPanel* panel) {
    if (const auto* w = object.getComponent<UIWidget>()) return w->depth();
    int best = INT_MIN;
    bool found = false;
    auto walk = [&](auto&& self, const GameObject& o) -> void {
        if (!o.activeInHierarchy()) return;
        if (&o != &object) {
            // Widgets under a nested active panel belong to that panel's order, so their depths
            // must not count here.
            if (const auto* p = o.getComponent<UIPanel>(); p && p != panel && p->isActiveAndEnabled()) return;
        }
        if (const auto* w = o.getComponent<UIWidget>(); w && w->isActiveAndEnabled()) {
            best = std::max(best, w->depth());
            found = true;
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) self(self, *o.child(i));
    };
    walk(walk, object);
    // `found` tells "no widget" apart from a widget whose depth happens to be INT_MIN.
    return found ? best : INT_MAX;
}

bool panelDrawsAfter(const UIPanel& a, const UIPanel& b) {
    if (a.depth() != b.depth()) return a.depth() > b.depth();
    // At equal depth the panel later in the hierarchy walk is drawn later, hence the swapped
    // arguments.
    return ui_hierarchy::walksBefore(b.gameObject(), a.gameObject());
}

}  // namespace

// The font is built on the atlas, so `atlas_` must stay declared before `font_`: members are
// initialised in that order and destroyed in reverse.
UISystem::UISystem()
    : atlas_(std::make_unique<SpriteAtlas>()), font_(std::make_unique<Font>(*atlas_)), focus_(std::make_unique<UIFocus>()) {}
UISystem::~UISystem() = default;

// ---------------------------------------------------------------- registration

void UISystem::addRoot(UIRoot* root) {
    if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) roots_.push_back(root);
}
void UISystem::removeRoot(UIRoot* root) { std::erase(roots_, root); }

int UISystem::claimRootSlot() {
    // The lowest free slot is reused: with 0, 1 and 2 taken and 1 released, the next root gets 1.
    // The list never shrinks, so the numbers held by other roots stay valid.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i]) {
            slots_[i] = true;
            return static_cast<int>(i);
        }
    }
    slots_.push_back(true);
    return static_cast<int>(slots_.size() - 1);
}

void UISystem::releaseRootSlot(int slot) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < slots_.size()) slots_[static_cast<std::size_t>(slot)] = false;
}

void UISystem::addPanel(UIPanel* panel) {
    if (std::find(panels_.begin(), panels_.end(), panel) == panels_.end()) panels_.push_back(panel);
}
void UISystem::removePanel(UIPanel* panel) {
    std::erase(panels_, panel);
    // `ordered_` still holds the last drawn root's panels between frames, so the pointer has to
    // leave both lists.
    std::erase(ordered_, panel);
}

void UISystem::addCollider(UIBoxCollider* collider) {
    if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end()) colliders_.push_back(collider);
}
void UISystem::removeCollider(UIBoxCollider* collider) { std::erase(colliders_, collider); }

// ---------------------------------------------------------------- hit testing

bool UISystem::above(const UIBoxCollider& a, const UIBoxCollider& b) const {
    const UIRoot* ra = a.root();
    const UIRoot* rb = b.root();
    if (ra != rb) {
        const float da = ra ? ra->cameraDepth() : 0.0f;
        const float db = rb ? rb->cameraDepth() : 0.0f;
        if (da != db) return da > db;
        // A collider without a root counts as slot -1, below one whose root holds a slot from
        // claimRootSlot.
        return (ra ? ra->slot() : -1) > (rb ? rb->slot() : -1);
    }
    const UIPanel* pa = ui_hierarchy::panelOf(a.gameObject());
    const UIPanel* pb = ui_hierarchy::panelOf(b.gameObject());
    // Widget depths are compared only within one panel, or when a collider has no panel to
    // compare.
    if (pa != pb && pa && pb) return panelDrawsAfter(*pa, *pb);
    const int da = drawnDepth(a.gameObject(), pa);
    const int db = drawnDepth(b.gameObject(), pb);
    if (da != db) return da > db;
    return ui_hierarchy::walksBefore(b.gameObject(), a.gameObject());
}

UIBoxCollider* UISystem::raycast(Vec2 screen) const {
    UIBoxCollider* best = nullptr;
    for (UIBoxCollider* c : colliders_) {
        if (!c->isActiveAndEnabled() || c->gameObject().layer() != UIRoot::kLayer) continue;
        UIRoot* root = c->root();
        if (!root || !root->isActiveAndEnabled()) continue;
        const Vec2 ui = root->screenToUI(screen);
        // Outside a letterboxed root's rectangle only full-screen masks are there.
        if (!c->fullScreen && !root->visibleRect().contains(ui)) continue;
        if (!c->hits(root->uiToWorld(ui))) continue;
        // The first hit is taken outright; a later one replaces it only when it is drawn above.
        if (!best || above(*c, *best)) best = c;
    }
    return best;
}

bool UISystem::pressStartedOnUI(int fingerId) const {
    // A lifted finger's record lasts until the next beginFrame, so this still answers during the
    // frame of the release.
    for (const Pointer& p : pointers_) {
        if (p.id == fingerId) return p.startedOnUI;
    }
    return false;
}

// ---------------------------------------------------------------- fingers

Component* UISystem::findHandler(GameObject* from, bool forDrag) {
    for (GameObject* o = from; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* h = dynamic_cast<UIPointerHandler*>(c.get());
            if (!h || !c->isActiveAndEnabled()) continue;
            if (!forDrag || h->handlesDrag()) return c.get();
        }
        // The check comes after the root's own components were tried, so a handler on the root
        // object can still be found, but nothing above it.
        if (o->getComponent<UIRoot>()) break;
    }
    return nullptr;
}

UIPointerHandler* UISystem::live(const Ref<Component>& ref) {
    Component* c = ref.get();
    // Handlers are looked up again before a call because an earlier one may have destroyed or
    // disabled them.
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<UIPointerHandler*>(c);
}

UISystem::Pointer* UISystem::pointer(int id) {
    for (Pointer& p : pointers_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

UIPointerEvent UISystem::event(const Pointer& p, Vec2 at, Vec2 previous) const {
    UIPointerEvent e;
    e.pointerId = p.id;
    e.screenPosition = at;
    e.screenDelta = at - previous;
    e.root = p.root.get();
    e.pressedObject = p.hit.get();
    if (e.root) {
        e.worldPosition = e.root->uiToWorld(e.root->screenToUI(at));
        // The delta is the difference of two mapped points, so it is in world units while
        // `screenDelta` stays in pixels. Without a root both world fields keep their defaults.
        e.worldDelta = e.worldPosition - e.root->uiToWorld(e.root->screenToUI(previous));
    }
    return e;
}

void UISystem::beginFrame() {
    for (UIRoot* r : roots_) r->refresh();

    // Fingers that ended last frame are gone now.
    std::erase_if(pointers_, [](const Pointer& p) { return p.ended; });

    // Without an input system the focus is not updated either.
    if (Engine::current().system<InputSystem>() == nullptr) return;
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began: press(t.fingerId, t.position); break;
            case TouchPhase::Moved:
                if (Pointer* p = pointer(t.fingerId)) move(*p, t.position);
                break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (Pointer* p = pointer(t.fingerId)) {
                    // A touch may end away from its last known place; that last stretch is sent as
                    // a drag first, so the handler sees the full path before the release.
                    if (t.position != p->position) move(*p, t.position);
                    release(*p, t.position, t.phase == TouchPhase::Canceled);
                }
                break;
        }
    }
    focus_->update(*this);
}

void UISystem::focusPointerDown(Vec2 at) { press(UIFocus::kPointerId, at); }

void UISystem::focusPointerUp(Vec2 at, bool cancelled) {
    // A finger already released this frame keeps its record, and must not be released twice.
    if (Pointer* p = pointer(UIFocus::kPointerId); p && !p->ended) release(*p, at, cancelled);
}

void UISystem::press(int id, Vec2 at) {
    // An id pressed again before its release was seen has its old press cancelled, so the old
    // handler gets its up without a click. The record is then erased so that an id has one record.
    if (Pointer* old = pointer(id)) release(*old, old->position, true);
    std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
    Pointer p;
    p.id = id;
    p.position = at;
    p.start = at;
    UIBoxCollider* hit = raycast(at);
    p.startedOnUI = hit != nullptr;
    if (hit) {
        p.root = hit->root();
        p.hit = &hit->gameObject();
        p.press = findHandler(&hit->gameObject(), false);
        p.drag = findHandler(&hit->gameObject(), true);
    }
    // Stored before the handlers run, so pressStartedOnUI already knows this finger when they ask.
    pointers_.push_back(p);
    // Handlers may press or release other things; work on a copy of the record.
    const Pointer current = p;
    const UIPointerEvent e = event(current, at, at);
    if (UIPointerHandler* h = live(current.press)) h->onPointerDown(e);
    // A component that takes both press and drag, such as a slider, gets one down, not two.
    if (current.drag.get() != current.press.get()) {
        if (UIPointerHandler* h = live(current.drag)) h->onPointerDown(e);
    }
}

void UISystem::move(Pointer& p, Vec2 at) {
    const Vec2 previous = p.position;
    p.position = at;
    if (!p.press && !p.drag) return;
    // From the first handler call on, `p` must not be touched: a handler that presses something
    // can grow `pointers_` and move the record.
    const Pointer current = p;
    const UIRoot* root = current.root.get();
    const float unit = root ? root->pixelsPerUnit() : 1.0f;
    p.travelled += glm::length(at - previous) / unit;
    if (current.drag.get() == current.press.get()) {
        if (UIPointerHandler* h = live(current.drag)) h->onPointerDrag(event(current, at, previous));
        return;
    }
    UIPointerHandler* dragger = live(current.drag);
    if (!dragger) return;
    if (!p.claimed) {
        // Measured straight from the start point in UI units: at 2 pixels per unit, a threshold of
        // 8 takes more than 16 pixels. A finger that wanders and comes back does not reach it.
        if (glm::length(at - p.start) / unit <= dragThreshold) return;
        p.claimed = true;
        // The scroll view takes the finger; the button under it lets go and will not click.
        if (UIPointerHandler* h = live(current.press)) h->onPointerUp(event(current, at, previous), false);
        // The first drag is measured from the start point, so the travel held back by the
        // threshold is not lost: pressed at 100 and now at 120, the delta is 20.
        dragger->onPointerDrag(event(current, at, current.start));
        return;
    }
    dragger->onPointerDrag(event(current, at, previous));
}

void UISystem::release(Pointer& p, Vec2 at, bool cancelled) {
    // Marked before any handler runs, so a focusPointerUp called from one finds the finger ended
    // and does nothing.
    p.ended = true;
    p.position = at;
    const Pointer current = p;
    const UIPointerEvent e = event(current, at, at);
    bool over = false;
    if (!cancelled && current.press) {
        UIBoxCollider* hit = raycast(at);
        // Handlers are compared, not colliders, so lifting over another collider of the same
        // button still clicks.
        over = hit && findHandler(&hit->gameObject(), false) == current.press.get();
    }
    // A claimed finger's pressed handler already got its up in move.
    if (!current.claimed) {
        if (UIPointerHandler* h = live(current.press)) {
            h->onPointerUp(e, over);
            if (over) {
                // Looked up again, since onPointerUp may have closed the window that holds the
                // button.
                if (UIPointerHandler* again = live(current.press)) again->onPointerClick(e);
            }
        }
    }
    if (current.drag.get() != current.press.get()) {
        // The drag handler got a down in press, so it gets its up even if it never claimed the
        // finger.
        if (UIPointerHandler* h = live(current.drag)) h->onPointerUp(e, false);
    }
}

// ---------------------------------------------------------------- drawing

void UISystem::render() {
    // Headless runs place every picture but paint none; a window attached later paints them.
    atlas_->setPixelsEnabled(Renderer::instance().drawsPixels());
    drawCalls_ = 0;
    for (UIRoot* root : roots_) {
        root->refresh();
        ordered_.clear();
        for (UIPanel* panel : panels_) {
            if (panel->root() == root) ordered_.push_back(panel);
        }
        // The arguments are swapped to sort the lowest panel first, as drawing needs.
        insertionSort(ordered_.begin(), ordered_.end(),
                      [](const UIPanel* a, const UIPanel* b) { return panelDrawsAfter(*b, *a); });
        int order = 0;
        for (UIPanel* panel : ordered_) {
            // Each panel takes the next free number and returns the one after its own calls, so
            // numbers run on across a root's panels and start at 0 again for the next root.
            order = panel->updateDrawing(order);
            drawCalls_ += panel->drawCallCount();
        }
    }
}

}  // namespace vt
