#pragma once
// The size of the screen (the window's drawable area, or the headless screen) in pixels, and the
// insets of its safe area (clear of a notch or rounded corners).
#include "engine/core/Engine.h"

namespace vt {

class Screen {
public:
    static int width() { return Engine::current().screenWidth(); }
    static int height() { return Engine::current().screenHeight(); }
    static const Engine::Insets& safeInsets() { return Engine::current().safeInsets(); }
};

}  // namespace vt
