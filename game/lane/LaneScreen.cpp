/*
 * Holds the one current lane screen; a later registration replaces the earlier one.
 */
#include "game/lane/LaneScreen.h"

LaneScreen* LaneScreen::current_ = nullptr;

LaneScreen::~LaneScreen() { Unregister(this); }

LaneScreen* LaneScreen::instance() { return current_; }

void LaneScreen::Register(LaneScreen* screen) { current_ = screen; }

void LaneScreen::Unregister(const LaneScreen* screen) {
    // An old screen dying late must not clear its successor.
    if (current_ == screen) current_ = nullptr;
}
