#pragma once
// Hands the drags of a finger pressed on its object to a scroll view elsewhere: a still sheet over
// the level chooser's window, so a drag that starts between the tiles (or on a locked one, which
// takes no press) scrolls the list, while the sheet itself stays out of the list's bounds.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/UIPointerHandler.h"

namespace vt {
class UIScrollView;
}

class DragRelay final : public vt::Behaviour, public vt::UIPointerHandler {
public:
    void setTarget(vt::UIScrollView* view);

    bool handlesDrag() const override { return true; }
    void onPointerDown(const vt::UIPointerEvent& e) override;
    void onPointerDrag(const vt::UIPointerEvent& e) override;
    void onPointerUp(const vt::UIPointerEvent& e, bool over) override;

private:
    vt::Ref<vt::UIScrollView> target_;
};
