#pragma once
// What the helix round asks of the helix screen (the 2D overlay of "Scene_Helix"). The screen lives in
// game/screens, which builds on this library, so the round reaches it through this face: the screen
// registers itself while it lives, and every caller checks that one is there, so a round also runs
// with no screen at all (tests, and scenes built without it).
namespace vt {
class Camera;
}

class HelixScreen {
public:
    virtual ~HelixScreen();

    // The live helix screen, or nullptr.
    static HelixScreen* instance();
    static void Register(HelixScreen* screen);
    static void Unregister(const HelixScreen* screen);

    // The overlay's camera.
    virtual vt::Camera* GetUICam() = 0;
    // A new round starts: labels, windows and flags back to play.
    virtual void Reset() = 0;
    // The last floor is behind the ball: the celebration over the screen.
    virtual void ShowPassLevelEffect() = 0;
    // The round has ended: mark which window is due and start the round-end sequence.
    virtual void ShowGameOver() = 0;
    virtual void ShowPassLevel() = 0;

private:
    static HelixScreen* current_;
};
