/*
 * Opens an SDL window with its GL context, shows frames on it and takes both down again. Opening
 * goes in stages, each needing the one before: library, subsystems, GL attributes, window,
 * context, then swap interval and pacer. The drawable size read at the end is what attach later
 * gives the engine, and refreshSize keeps it current. Each swap shows the frame and then, with
 * vsync on, sleeps until the pacer's deadline.
 */
#include "engine/platform/GameWindow.h"

#include <epoxy/gl.h>

#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlLibrary.h"

namespace vt {
namespace {

// Loaded by the first window's open, before anything else here runs.
const SdlLibrary& sdl() { return SdlLibrary::get(); }

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(const WindowConfig& config, std::string* error) {
    std::string missing;
    // Must succeed before the first sdl() call, which relies on the loaded library.
    if (!SdlLibrary::load(missing)) return failed(missing, error);
    if (sdl().InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return failed(std::string("no display: ") + sdl().GetError(), error);
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before CreateWindow.
    sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    sdl().GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl().GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl().GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    std::unique_ptr<GameWindow> w(new GameWindow());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = sdl().CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, flags);
    if (!w->window_) {
        const std::string message = std::string("cannot open a window: ") + sdl().GetError();
        sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return failed(message, error);
    }
    w->context_ = sdl().GL_CreateContext(w->window_);
    if (!w->context_) {
        // The message is built before the reset, because the destructor makes further SDL calls
        // that could replace the error text.
        const std::string message = std::string("no OpenGL ES 3.0 context: ") + sdl().GetError();
        w.reset();
        return failed(message, error);
    }
    sdl().GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    sdl().GL_SetSwapInterval(config.vsync ? 1 : 0);
    if (config.vsync) {
        SDL_DisplayMode mode{};
        const int display = sdl().GetWindowDisplayIndex(w->window_);
        // 0 stands for an unknown rate: no display index, no mode, or a mode that does not state
        // one.
        const int hertz = display >= 0 && sdl().GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
        w->pacer_.emplace(hertz);
    }
    // The drawable can be larger than the configured size on a high-density display, so it is
    // asked for, not assumed.
    sdl().GL_GetDrawableSize(w->window_, &w->width_, &w->height_);
    Log::infof("Window: %d x %d on %s, %s", w->width_, w->height_, sdl().GetCurrentVideoDriver(),
               reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return w;
}

// The order matters: the backend goes while its context still exists, then the context, then the
// window it was made for, and the video subsystem last.
GameWindow::~GameWindow() {
    releaseBackend();
    if (context_) sdl().GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) sdl().DestroyWindow(window_);
    sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GameWindow::makeCurrent() { sdl().GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

bool GameWindow::refreshSize() {
    int w = 0, h = 0;
    sdl().GL_GetDrawableSize(window_, &w, &h);
    return takeDrawableSize(w, h);
}

void GameWindow::requestSize(int width, int height) { sdl().SetWindowSize(window_, width, height); }

void GameWindow::swap() {
    const bool keepAwake = Application::keepScreenOn();
    // keptAwake_ is empty before the first swap and so differs from either value: the first swap
    // sets the screen saver, later ones touch it just on a change.
    if (keptAwake_ != keepAwake) {
        keepAwake ? sdl().DisableScreenSaver() : sdl().EnableScreenSaver();
        keptAwake_ = keepAwake;
    }
    sdl().GL_SwapWindow(window_);
    // The clock is read after the swap, so time the swap spent waiting counts towards the frame. A
    // deadline already past makes the sleep return at once.
    if (pacer_) std::this_thread::sleep_until(pacer_->frameEnded(FramePacer::Clock::now()));
}

unsigned GameWindow::windowId() const { return sdl().GetWindowID(window_); }

}  // namespace vt
