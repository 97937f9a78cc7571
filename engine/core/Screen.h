#pragma once
// The size of the screen (the window's drawable area, or the headless screen) in pixels.
#include "engine/core/Engine.h"

namespace vt {

class Screen {
public:
    static int width() { return Engine::current().screenWidth(); }
    static int height() { return Engine::current().screenHeight(); }
};

}  // namespace vt
