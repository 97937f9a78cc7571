/*
 * Computes the ratios between the current screen size and the reference size, casting to float
 * before dividing so that fractions survive.
 */
#include "game/foundation/GlobalDefine.h"

#include "engine/core/Screen.h"

float GlobalDefine::SCREEN_SCALE_WIDTH() {
    return static_cast<float>(vt::Screen::width()) / static_cast<float>(STANDARD_SCREEN_WIDTH);
}
float GlobalDefine::SCREEN_SCALE_HEIGHT() {
    return static_cast<float>(vt::Screen::height()) / static_cast<float>(STANDARD_SCREEN_HEIGHT);
}
// On a screen 960 wide this gives 0.5, where SCREEN_SCALE_WIDTH gives 2.
float GlobalDefine::SCREEN_SCALE_WIDTH_REC() {
    return static_cast<float>(STANDARD_SCREEN_WIDTH) / static_cast<float>(vt::Screen::width());
}
float GlobalDefine::SCREEN_SCALE_HEIGHT_REC() {
    return static_cast<float>(STANDARD_SCREEN_HEIGHT) / static_cast<float>(vt::Screen::height());
}
