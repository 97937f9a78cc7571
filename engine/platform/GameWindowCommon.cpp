/*
 * Links a window to an engine: attach hands over the screen size and a GL backend,
 * takeDrawableSize passes on later changes, and releaseBackend undoes the link at teardown.
 */
#include "engine/platform/GameWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"

// The members of GameWindow that the desktop window (GameWindow.cpp) and the browser's (web/) share.
namespace vt {

std::unique_ptr<GameWindow> GameWindow::failed(const std::string& message, std::string* error) {
    if (error) *error = message;
    Log::errorf("Window: %s", message.c_str());
    return nullptr;
}

void GameWindow::attach(Engine& engine) {
    engine_ = &engine;
    // The backend is created further down and needs this window's context to be the current one.
    makeCurrent();
    engine.setScreenSize(width_, height_);
    Renderer& renderer = engine.ensureSystem<Renderer>();
    std::unique_ptr<GlBackend> backend = GlBackend::create();
    if (!backend) {
        Log::error("Window: GL backend unavailable, drawing nothing");
        return;
    }
    renderer.setBackend(std::move(backend));
}

void GameWindow::releaseBackend() {
    // engine_ does not own the engine, which may be gone by now. Comparing the pointers reads
    // nothing through engine_, so it is used just when it is still the current engine.
    if (engine_ && Engine::currentOrNull() == engine_) {
        if (Renderer* r = engine_->system<Renderer>()) r->setBackend(nullptr);
    }
}

int GameWindow::drawableWidth() const { return width_; }
int GameWindow::drawableHeight() const { return height_; }

bool GameWindow::takeDrawableSize(int width, int height) {
    const bool changed = width != width_ || height != height_;
    width_ = width;
    height_ = height;
    // Without an engine the size is merely stored, and attach passes it on later.
    if (changed && engine_) engine_->setScreenSize(width_, height_);
    return changed;
}

}  // namespace vt
