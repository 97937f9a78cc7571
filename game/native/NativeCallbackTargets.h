#pragma once
// Where the native host's answers go: the hall and the mode screen of the scene now running register
// here while they live (Awake / OnDestroy), so that a window that shows what an answer changed can
// catch up. What an answer pays never depends on them: a request keeps its reward when the screen
// that asked is gone (AdvertRequests).
class HallCallbacks;
class ModeScreenCallbacks;

class NativeCallbackTargets {
public:
    NativeCallbackTargets() = delete;

    static void registerHall(HallCallbacks* hall);
    // Only the registered hall unregisters.
    static void unregisterHall(const HallCallbacks* hall);
    static HallCallbacks* hall();

    static void registerModeScreen(ModeScreenCallbacks* screen);
    static void unregisterModeScreen(const ModeScreenCallbacks* screen);
    static ModeScreenCallbacks* modeScreen();
};
