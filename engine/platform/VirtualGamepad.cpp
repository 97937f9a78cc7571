/*
 * Makes a game controller in software through SDL's virtual joystick calls. Attaching creates the
 * device and opens it, and the index and handle are kept until detach. The setters turn the
 * engine's buttons and axis values into SDL's and do nothing while no pad is attached.
 */
#include "engine/platform/VirtualGamepad.h"

#include <algorithm>

#include "engine/platform/SdlLibrary.h"

namespace vt {
namespace {

// SDL's game controller order, which a virtual pad's buttons and axes follow.
constexpr SDL_GameControllerButton kButtons[] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,         SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,  SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};
// PadButton values index this table. The check covers its length only, so a new button also needs
// its entry at the matching position.
static_assert(std::size(kButtons) == static_cast<std::size_t>(PadButton::Count));
constexpr SDL_GameControllerAxis kAxes[] = {
    SDL_CONTROLLER_AXIS_LEFTX,       SDL_CONTROLLER_AXIS_LEFTY,        SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY,      SDL_CONTROLLER_AXIS_TRIGGERLEFT,  SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};
static_assert(std::size(kAxes) == static_cast<std::size_t>(PadAxis::Count));

}  // namespace

bool VirtualGamepad::attach(std::string* error) {
    if (attached()) return true;
    std::string why;
    const SdlLibrary* sdl = SdlLibrary::load(why);
    if (!sdl) {
        if (error) *error = why;
        return false;
    }
    // SDL's full axis and button counts make every entry of the two tables valid on this device.
    // It has no hats, as the d-pad goes through buttons.
    const int index = sdl->JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) {
        if (error) *error = std::string("no virtual game pad: ") + sdl->GetError();
        return false;
    }
    SDL_Joystick* joystick = sdl->JoystickOpen(index);
    if (!joystick) {
        if (error) *error = std::string("the virtual game pad cannot be opened: ") + sdl->GetError();
        // Without this, a failed open would leave a plugged-in pad that nobody holds. The error
        // text is taken first, since another SDL call may change it.
        sdl->JoystickDetachVirtual(index);
        return false;
    }
    // Set only once both steps worked, so attached() also means there is an open joystick.
    index_ = index;
    joystick_ = joystick;
    return true;
}

void VirtualGamepad::detach() {
    if (!attached()) return;
    const SdlLibrary& sdl = SdlLibrary::get();
    sdl.JoystickClose(static_cast<SDL_Joystick*>(joystick_));
    sdl.JoystickDetachVirtual(index_);
    joystick_ = nullptr;
    index_ = -1;
}

void VirtualGamepad::setButton(PadButton button, bool down) {
    if (!attached() || button >= PadButton::Count) return;
    SdlLibrary::get().JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), kButtons[static_cast<int>(button)],
                                               down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualGamepad::setAxis(PadAxis axis, float value) {
    if (!attached() || axis >= PadAxis::Count) return;
    float raw = 0.0f;
    // A trigger at 0 gives -32768 and at 1 gives 32767; the half, -0.5, is cut to 0.
    if (axis == PadAxis::TriggerLeft || axis == PadAxis::TriggerRight) {
        // A virtual pad's triggers span the whole range, let go at its bottom.
        raw = -32768.0f + std::clamp(value, 0.0f, 1.0f) * 65535.0f;
    } else {
        // SDL's y grows downwards, so LeftY at 1 becomes -32767. The same factor both ways keeps a
        // stick symmetric and within Sint16.
        const float v = std::clamp(value, -1.0f, 1.0f);
        raw = (axis == PadAxis::LeftY || axis == PadAxis::RightY ? -v : v) * 32767.0f;
    }
    SdlLibrary::get().JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_), kAxes[static_cast<int>(axis)],
                                             static_cast<Sint16>(raw));
}

}  // namespace vt
