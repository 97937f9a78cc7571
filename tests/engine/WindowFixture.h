#pragma once
// One real window with a GL ES context for a whole test suite, and a fresh engine drawing into it for
// each test. Needs a display: ./scripts/test runs the suites under xvfb-run when there is none; with
// no display at all the tests are skipped.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/GameWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace vt::testing {

class WindowFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    static void SetUpTestSuite() {
        if (window_) return;
        WindowConfig config;
        config.vsync = false;
        window_ = GameWindow::open(config, &openError_).release();
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }

    // Derived fixtures call this first and stop when it skipped or failed.
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no window could be opened (" << openError_ << "); run under xvfb-run";
        // Back to portrait between tests.
        if (window_->drawableWidth() != 480 || window_->drawableHeight() != 800) resizeTo(480, 800);
        engine_ = std::make_unique<Engine>();
        window_->attach(*engine_);
        ASSERT_TRUE(Renderer::instance().drawsPixels());
    }
    void TearDown() override { engine_.reset(); }
    bool stopped() const { return IsSkipped() || HasFatalFailure(); }

    // Asks for a new window size and waits for the window system; true when it got there.
    static bool resizeTo(int w, int h) {
        window_->requestSize(w, h);
        Engine scratch;
        window_->attach(scratch);
        EventPump pump(*window_);
        for (int i = 0; i < 200 && (window_->drawableWidth() != w || window_->drawableHeight() != h); ++i) {
            pump.pump(scratch, 0.0f);
            window_->refreshSize();
            window_->swap();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return window_->drawableWidth() == w && window_->drawableHeight() == h;
    }

    // Draws one frame and reads it back before it is shown (saved under the build folder if named).
    std::shared_ptr<Texture> drawFrame(const char* saveAs = nullptr) {
        engine_->frame(kFrame);
        auto picture = Renderer::instance().captureFrame();
        window_->swap();
        if (picture && saveAs) picture->savePng(std::filesystem::path(VANTREL_BINARY_DIR) / "window-tests" / saveAs);
        return picture;
    }

    static inline GameWindow* window_ = nullptr;
    static inline std::string openError_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace vt::testing
