/*
 * Holds the single pointer through which the bridge rules reach the live screen.
 */
#include "game/bridge/RollerModeScreen.h"

RollerModeScreen* RollerModeScreen::current_ = nullptr;

RollerModeScreen::~RollerModeScreen() { Unregister(this); }

RollerModeScreen* RollerModeScreen::instance() { return current_; }

void RollerModeScreen::Register(RollerModeScreen* screen) { current_ = screen; }

void RollerModeScreen::Unregister(const RollerModeScreen* screen) {
    // A screen destroyed after its replacement registered must leave the replacement's entry
    // alone.
    if (current_ == screen) current_ = nullptr;
}
