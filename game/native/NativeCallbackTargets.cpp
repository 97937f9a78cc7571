/*
 * Holds one non-owning pointer each to the current hall and mode screen; a later registration
 * replaces the earlier one.
 */
#include "game/native/NativeCallbackTargets.h"

#include "game/foundation/GameDate.h"

namespace {

HallCallbacks* g_hall = nullptr;
ModeScreenCallbacks* g_modeScreen = nullptr;

}  // namespace

void NativeCallbackTargets::registerHall(HallCallbacks* hall) { g_hall = hall; }

void NativeCallbackTargets::unregisterHall(const HallCallbacks* hall) {
    // If a new hall registers before the old one unregisters, the old one's late call must not
    // clear the new pointer.
    if (g_hall != hall || !hall) return;
    g_hall = nullptr;
}

HallCallbacks* NativeCallbackTargets::hall() { return g_hall; }

void NativeCallbackTargets::registerModeScreen(ModeScreenCallbacks* screen) { g_modeScreen = screen; }

void NativeCallbackTargets::unregisterModeScreen(const ModeScreenCallbacks* screen) {
    if (g_modeScreen != screen || !screen) return;
    g_modeScreen = nullptr;
}

ModeScreenCallbacks* NativeCallbackTargets::modeScreen() { return g_modeScreen; }
