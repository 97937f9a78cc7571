#include "engine/platform/GameWindow.h"

#include <emscripten/em_asm.h>
#include <emscripten/html5.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"

// The browser's window: the page's canvas (the element with id "canvas") with a WebGL 2 context. The
// page lays the canvas out at the game's aspect and sets its size in pixels; the drawable size is
// that size, read again every frame.
namespace vt {
namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(const WindowConfig& config, std::string* error) {
    // The page keeps the canvas at this aspect, letterboxed in the browser's window.
    EM_ASM({ if (Module.vantrelSetAspect) Module.vantrelSetAspect($0, $1, $2); }, config.width, config.height,
           config.resizable ? 1 : 0);

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) return failed("no WebGL 2 context (error " + std::to_string(static_cast<int>(context)) + ")", error);
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        emscripten_webgl_destroy_context(context);
        return failed("cannot make the WebGL 2 context current", error);
    }

    std::unique_ptr<GameWindow> w(new GameWindow());
    w->context_ = reinterpret_cast<void*>(static_cast<std::intptr_t>(context));
    emscripten_get_canvas_element_size(kCanvas, &w->width_, &w->height_);
    if (w->width_ <= 0 || w->height_ <= 0) {
        w->requestSize(config.width, config.height);
        emscripten_get_canvas_element_size(kCanvas, &w->width_, &w->height_);
    }
    Log::infof("Window: %d x %d on the page's canvas, %s", w->width_, w->height_,
               reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return w;
}

GameWindow::~GameWindow() {
    releaseBackend();
    if (context_) {
        emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(context_)));
    }
}

// The page's context is the current one from the open on.
void GameWindow::makeCurrent() {}

bool GameWindow::refreshSize() {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    if (w <= 0 || h <= 0) return false;
    return takeDrawableSize(w, h);
}

void GameWindow::requestSize(int width, int height) {
    // The page keeps laying the canvas out at this aspect; its pixel size follows the page's layout.
    EM_ASM({ if (Module.vantrelSetAspect) Module.vantrelSetAspect($0, $1, 1); }, width, height);
    emscripten_set_canvas_element_size(kCanvas, width, height);
}

// The browser shows what was drawn once the frame's callback returns.
void GameWindow::swap() {}

unsigned GameWindow::windowId() const { return 1; }

}  // namespace vt
