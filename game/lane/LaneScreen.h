#pragma once
// What the lane's gameplay asks of the lane screen (the 2D overlay of "Scene_Game" and
// "Scene_Game_Pro"). The screen lives in game/screens, which builds on this library, so the gameplay
// reaches it through this face: the screen registers itself while it lives, and every caller checks
// that one is there, so a round also runs with no screen at all (tests, and scenes built without it).
class LaneScreen {
public:
    virtual ~LaneScreen();

    // The live lane screen, or nullptr.
    static LaneScreen* instance();
    // Called by the screen when it is created and when it dies.
    static void Register(LaneScreen* screen);
    static void Unregister(const LaneScreen* screen);

    // A ball was launched: end the tutorial overlay.
    virtual void HideTutorial() = 0;
    // One second into a round whose tutorial is still pending: show the tutorial window.
    virtual void ShowTutorialWindow() = 0;
    // The round has ended and the camera is back: the round-end screens take over.
    virtual void ShowGameOver() = 0;
    virtual void ShowGameOverCrazyMode() = 0;
    // A ball was judged in a crazy round: refresh the task panel.
    virtual void TaskChange() = 0;
    // The crazy level's combo target has been reached this round (the combo then stands still).
    virtual bool WhetherComboIsAchieve() const = 0;

private:
    static LaneScreen* current_;
};
