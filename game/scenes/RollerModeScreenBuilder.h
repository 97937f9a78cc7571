#pragma once
// The bridge screen's overlay: the twelve windows under the screen root with every widget its
// controller looks up by name (the score and tickets, the combo badge, the grade pop-up with its
// burst, the tutorial, the hint button, pause, help, the revive / buy-hint dialog, the ticket shop,
// the rate dialog, game over, the advert notice and slot, the loading window and the input mask),
// and the pictures they show.
namespace vt {
class GameObject;
}

class RollerModeScreenBuilder {
public:
    // Builds the windows under `root` (a UI root whose camera is named "Camera").
    static void build(vt::GameObject* root);
    // The grade pop-ups', the tutorial's and the dialog's pictures, added to the UI atlas once.
    static void registerSprites();
};
