/*
 * Opens and closes game pads as SDL announces them and turns their buttons and axes into the
 * game's pad events. Nothing is read until start has succeeded. After that events arrive through
 * handle, either one by one from a window's pump or from poll, which reads the queue itself. The
 * list of open pads decides which arrivals and departures are reported, while button and axis
 * events are passed on without the pad's id.
 */
#include "engine/platform/Gamepads.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/SdlLibrary.h"

namespace vt {
namespace {

// False for buttons the game has no name for, such as the guide button and stick presses; handle
// swallows those without sending anything.
bool buttonOf(int sdlButton, PadButton& out) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
        case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
        case SDL_CONTROLLER_BUTTON_X: out = PadButton::X; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
        case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DpadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DpadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DpadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DpadRight; return true;
        default: return false;
    }
}

bool axisOf(int sdlAxis, PadAxis& out) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX: out = PadAxis::LeftX; return true;
        case SDL_CONTROLLER_AXIS_LEFTY: out = PadAxis::LeftY; return true;
        case SDL_CONTROLLER_AXIS_RIGHTX: out = PadAxis::RightX; return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: out = PadAxis::RightY; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = PadAxis::TriggerLeft; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = PadAxis::TriggerRight; return true;
        default: return false;
    }
}

}  // namespace

// A pad reader that did not start holds nothing and may have no SDL loaded, so it leaves before
// get(). Otherwise the pads are closed first, while the subsystem they belong to is still up.
Gamepads::~Gamepads() {
    if (!started_) return;
    --running_;
    const SdlLibrary& sdl = SdlLibrary::get();
    for (const Pad& p : pads_) sdl.GameControllerClose(static_cast<SDL_GameController*>(p.handle));
    sdl.QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Calling it again after a success returns true at once, so the subsystem is initialised and
// running_ raised once per object, matching the single quit and decrement in the destructor. After
// a failure it may be tried again.
bool Gamepads::start(std::string* error) {
    if (started_) return true;
    std::string why;
    const SdlLibrary* sdl = SdlLibrary::load(why);
    if (sdl) {
        // Pads are read whether or not the window has the keyboard's focus.
        sdl->SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (sdl->InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) why = sdl->GetError();
    }
    if (!why.empty()) {
        if (error) *error = "game pads are not available: " + why;
        return false;
    }
    started_ = true;
    ++running_;
    return true;
}

// Takes every event off SDL's queue and ignores handle's answer, so events that are not a pad's
// are lost here.
void Gamepads::poll(const InputFeed::Out& out) {
    if (!started_) return;
    SDL_Event e;
    while (SdlLibrary::get().PollEvent(&e)) handle(e, out);
}

// True means the event belongs to pads and the caller should stop there, even when nothing was
// sent for it.
bool Gamepads::handle(const SDL_Event& e, const InputFeed::Out& out) {
    using T = InputEvent::Type;
    if (!started_) return false;
    const SdlLibrary& sdl = SdlLibrary::get();
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // In an added event `which` is a device index, which shifts as devices come and go.
            // The instance id stays with the pad while it is connected, and it is what the removed
            // event carries.
            const SDL_JoystickID id = sdl.JoystickGetDeviceInstanceID(e.cdevice.which);
            // A pad announced twice is opened and reported once.
            if (std::any_of(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; })) return true;
            SDL_GameController* pad = sdl.GameControllerOpen(e.cdevice.which);
            if (!pad) {
                Log::errorf("A game pad could not be opened: %s", sdl.GetError());
                return true;
            }
            Pad p;
            p.handle = pad;
            p.id = id;
            pads_.push_back(p);
            out(InputEvent{T::PadAdded, static_cast<int>(id), 0.0f, 0.0f, 0.0f});
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // A device that was not opened here is not in the list, so no PadRemoved goes out
            // without an earlier PadAdded.
            const auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == e.cdevice.which; });
            if (it == pads_.end()) return true;
            sdl.GameControllerClose(static_cast<SDL_GameController*>(it->handle));
            pads_.erase(it);
            // Sent after the erase, so a listener asking connected() already gets the lower count.
            // The id comes from the event because the iterator is no longer valid.
            out(InputEvent{T::PadRemoved, static_cast<int>(e.cdevice.which), 0.0f, 0.0f, 0.0f});
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton b{};
            if (buttonOf(e.cbutton.button, b)) out(InputEvent::pad(e.type == SDL_CONTROLLERBUTTONDOWN ? T::PadButtonDown : T::PadButtonUp, b));
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            PadAxis a{};
            if (!axisOf(e.caxis.axis, a)) return true;
            // SDL's axis values run from -32768 to 32767, so full left gives about -1.00003, which
            // the clamp below brings to -1. A trigger at 16384 gives about 0.5.
            float v = static_cast<float>(e.caxis.value) / 32767.0f;
            // SDL's sticks point down for a growing y; the game's point up.
            if (a == PadAxis::LeftY || a == PadAxis::RightY) v = -v;
            out(InputEvent::axis(a, std::clamp(v, -1.0f, 1.0f)));
            return true;
        }
        // SDL reports a pad's raw joystick events alongside its controller events; swallowing them
        // keeps the same press from being looked at twice.
        case SDL_CONTROLLERDEVICEREMAPPED:
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
        case SDL_JOYAXISMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYHATMOTION:
        case SDL_JOYBALLMOTION: return true;
        default: return false;
    }
}

}  // namespace vt
