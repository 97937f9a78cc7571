/*
 * Forwards press, drag and release unchanged to one scroll view, so that view sees the whole
 * gesture. The target is looked up per event, and without one the event is dropped.
 */
#include "game/hall/DragRelay.h"

#include "engine/ui/UIScrollView.h"

void DragRelay::setTarget(vt::UIScrollView* view) { target_ = vt::Ref<vt::UIScrollView>(view); }

void DragRelay::onPointerDown(const vt::UIPointerEvent& e) {
    if (vt::UIScrollView* v = target_.get()) v->onPointerDown(e);
}

void DragRelay::onPointerDrag(const vt::UIPointerEvent& e) {
    if (vt::UIScrollView* v = target_.get()) v->onPointerDrag(e);
}

void DragRelay::onPointerUp(const vt::UIPointerEvent& e, bool over) {
    if (vt::UIScrollView* v = target_.get()) v->onPointerUp(e, over);
}
