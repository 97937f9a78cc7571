#pragma once
// The helix screen's overlay, built into the scene's UI root: the top bar with the current and next
// level and the descent progress between them, the total score with its pop, the gift, the pause
// button, the fog drifting over the foot of the screen, the pause window with the helix settings, the
// game-over and pass-level windows, the rate dialog, the celebration over a passed level, the shared
// windows of the in-game pattern, the two development buttons (hidden), and the screen controller.
namespace vt {
class GameObject;
}

class HelixScreenBuilder {
public:
    // Builds below `ui` (the root object of a UI root) and adds Helix_UIManager to it.
    static void build(vt::GameObject* ui);
};
