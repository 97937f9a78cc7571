#include "engine/platform/VirtualGamepad.h"

namespace vt {

// A page cannot plug a pad into itself: the Gamepad API only reports the player's.
bool VirtualGamepad::attach(std::string* error) {
    if (error) *error = "no virtual game pad in the browser";
    return false;
}

void VirtualGamepad::detach() {}
void VirtualGamepad::setButton(PadButton, bool) {}
void VirtualGamepad::setAxis(PadAxis, float) {}

}  // namespace vt
