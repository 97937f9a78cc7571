#pragma once
// What the bridge rules ask of the bridge screen (the overlay of "Scene_RollerMode"). The screen lives
// in game/screens, which builds on this library, so the rules reach it through this face: the screen
// registers itself while it lives, and every caller checks that one is there, so a game also runs with
// no screen at all (tests, and scenes built without it).
#include "engine/core/Math.h"
#include "game/bridge/ScoreGetLevelInfo.h"

namespace vt {
class Camera;
}

class RollerModeScreen {
public:
    virtual ~RollerModeScreen();

    // The live bridge screen, or nullptr.
    static RollerModeScreen* instance();
    static void Register(RollerModeScreen* screen);
    static void Unregister(const RollerModeScreen* screen);

    // The overlay's camera: presses on its controls are not bridge presses.
    virtual vt::Camera* GetUICam() = 0;
    // A new game starts.
    virtual void Reset() = 0;
    // The first-play tutorial: press, hold (its circle shrinking), release, done.
    virtual void ShowFirstGameTutorialStep1() = 0;
    virtual void ShowFirstGameTutorialStep2() = 0;
    virtual void ShowFirstGameDecreaseCircle() = 0;
    virtual void ShowFirstGameTutorialStep3() = 0;
    virtual void HideFirstGameTutorial() = 0;
    // A hint was spent / the step ended (the armed mark goes).
    virtual void InGame_RefreshHintCount() = 0;
    virtual void InGame_HintClose() = 0;
    // The combo badge: `percentHundredths` is the multiplier in whole hundredths (108 reads "X 108%").
    virtual void ShowComboInfo(int comboCount, int percentHundredths) = 0;
    // The score changed.
    virtual void UpdateScoreGet() = 0;
    // The grade pop-up at a point of the overlay's space.
    virtual void ShowScoreGetLevel(ScoreGetLevelInfo info, vt::Vec3 position) = 0;
    // The ball fell: offer a revive.
    virtual void ShowReAliveDialoge() = 0;

private:
    static RollerModeScreen* current_;
};
