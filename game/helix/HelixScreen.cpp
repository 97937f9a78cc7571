/*
 * Keeps one current screen pointer: a later registration replaces the earlier, and unregistering a
 * replaced screen changes nothing.
 */
#include "game/helix/HelixScreen.h"

HelixScreen* HelixScreen::current_ = nullptr;

HelixScreen::~HelixScreen() { Unregister(this); }

HelixScreen* HelixScreen::instance() { return current_; }

void HelixScreen::Register(HelixScreen* screen) { current_ = screen; }

void HelixScreen::Unregister(const HelixScreen* screen) {
    if (current_ == screen) current_ = nullptr;
}
