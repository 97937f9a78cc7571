#pragma once
// The game's window: SDL2 with an OpenGL ES 3.0 context loaded through libepoxy. Attached to an
// engine, it puts the GL backend into the engine's renderer and keeps the engine's screen size at the
// drawable size, so a change of aspect changes what cameras see and never stretches the picture.
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/FramePacer.h"

struct SDL_Window;

namespace vt {

class Engine;

struct WindowConfig {
    std::string title = "Vantrel";
    int width = 480;  // portrait by default
    int height = 800;
    bool resizable = true;
    // Frames no faster than the display shows them: by the swap, and by sleeping to each frame's
    // deadline where the swap does not wait (tests that draw many frames turn this off).
    bool vsync = true;
};

class GameWindow {
public:
    // Opens the window; nullptr with `error` filled when there is no display or no GL ES 3.0.
    static std::unique_ptr<GameWindow> open(const WindowConfig& config, std::string* error = nullptr);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Gives `engine` this window's drawing and screen size (and takes them back when the window goes).
    void attach(Engine& engine);

    int drawableWidth() const;
    int drawableHeight() const;
    // Reads the drawable size again and passes it on to the attached engine; true when it changed.
    bool refreshSize();
    // Asks for a new window size (the drawable follows once the window system has done it).
    void requestSize(int width, int height);
    // Shows what was drawn this frame, paced to the display (see WindowConfig::vsync), and puts the
    // screen saver in step with Application::keepScreenOn.
    void swap();

    // The SDL window, for the event pump.
    SDL_Window* sdlWindow() const { return window_; }
    unsigned windowId() const;

private:
    GameWindow() = default;

    // What every platform's window does alike (GameWindowCommon.cpp): an open that failed, logged
    // and told in `error`; the drawable size taken in and passed on; the GL backend taken back out of
    // the attached engine's renderer while the context is still there.
    static std::unique_ptr<GameWindow> failed(const std::string& message, std::string* error);
    bool takeDrawableSize(int width, int height);
    void releaseBackend();
    // This platform's: its GL context made the current one.
    void makeCurrent();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Engine* engine_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::optional<FramePacer> pacer_;
    std::optional<bool> keptAwake_;  // what the screen saver was last set to
};

}  // namespace vt
