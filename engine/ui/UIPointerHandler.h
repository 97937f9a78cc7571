#pragma once
// A component that answers fingers. A press goes to the top-most enabled collider under the finger;
// from that collider's object the UI looks upwards for the first live component with this interface
// (a slider's thumb presses its slider), and separately for the first one that handles drags (a
// scroll view around a button). When both differ and the finger travels further than the drag
// threshold, the drag handler takes the finger: the pressed one is released, not over, and gets no
// click. A click is a release over the same handler that was pressed.
#include "engine/ui/UIPointerEvent.h"

namespace vt {

class UIPointerHandler {
public:
    virtual ~UIPointerHandler() = default;
    virtual void onPointerDown(const UIPointerEvent&) {}
    // `over`: released over this handler's own colliders.
    virtual void onPointerUp(const UIPointerEvent&, bool over) { (void)over; }
    virtual void onPointerClick(const UIPointerEvent&) {}
    virtual bool handlesDrag() const { return false; }
    virtual void onPointerDrag(const UIPointerEvent&) {}
};

}  // namespace vt
