#pragma once
// SDL2, loaded when the first window opens instead of with the program: a run without a window
// (tests, bots, benchmarks, --headless) never maps SDL nor the window-system, sound-server and codec
// libraries it brings with it, some 4.5 MB of resident memory. Only the window and its event pump
// call SDL, through the functions here.
#include <SDL.h>

#include <string>

namespace vt {

// Every SDL function the platform layer calls, by its name after "SDL_".
#define VT_SDL_FUNCTIONS(X)                                                                                        \
    X(InitSubSystem) X(QuitSubSystem) X(GetError) X(SetHint) X(CreateWindow) X(DestroyWindow) X(GetWindowID)      \
    X(GetWindowSize) X(SetWindowSize) X(GetWindowDisplayIndex) X(GetCurrentDisplayMode) X(GetCurrentVideoDriver) \
    X(GL_SetAttribute) X(GL_CreateContext) X(GL_DeleteContext) X(GL_MakeCurrent) X(GL_SetSwapInterval)           \
    X(GL_GetDrawableSize) X(GL_SwapWindow) X(PollEvent) X(EnableScreenSaver) X(DisableScreenSaver)              \
    X(GameControllerOpen) X(GameControllerClose) X(GameControllerGetJoystick) X(JoystickInstanceID)             \
    X(JoystickAttachVirtual) X(JoystickDetachVirtual) X(JoystickSetVirtualButton) X(JoystickSetVirtualAxis)     \
    X(NumJoysticks) X(JoystickGetDeviceInstanceID) X(JoystickOpen) X(JoystickClose) X(PushEvent)

class SdlLibrary {
public:
    // The library, loaded on the first call; nullptr (with `error`) when it or one of its functions
    // cannot be found.
    static const SdlLibrary* load(std::string& error);
    // The library once `load` has succeeded.
    static const SdlLibrary& get();

#define VT_SDL_POINTER(name) decltype(&SDL_##name) name = nullptr;
    VT_SDL_FUNCTIONS(VT_SDL_POINTER)
#undef VT_SDL_POINTER
};

}  // namespace vt
