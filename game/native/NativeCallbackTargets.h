#pragma once
// Where the native host's answers go: the hall and the mode screen of the scene now running register
// here while they live (Awake / OnDestroy), so that an answer reaches the screen that asked for it
// and nothing else. A screen that leaves takes its pending advert with it: an answer arriving after
// it is gone pays no other screen.
class HallCallbacks;
class ModeScreenCallbacks;

class NativeCallbackTargets {
public:
    NativeCallbackTargets() = delete;

    static void registerHall(HallCallbacks* hall);
    // Only the registered hall unregisters; its pending advert flags are cleared.
    static void unregisterHall(const HallCallbacks* hall);
    static HallCallbacks* hall();

    static void registerModeScreen(ModeScreenCallbacks* screen);
    static void unregisterModeScreen(const ModeScreenCallbacks* screen);
    static ModeScreenCallbacks* modeScreen();
};
