#pragma once
// The lane screen's overlay, for "Scene_Game" and "Scene_Game_Pro": the in-game bar (pause, help,
// the gift with its progress, the crazy level's task panel), the pause window with its settings, the
// tutorial hint, the rate dialog on its dark backdrop, the game-over and pass-level windows with their
// mascot, figures, celebration and buttons, the banner slot and the shared mask, advert notice and
// loading window. Every object carries the name the lane screen's controller looks up; the controller
// goes on the screen's root object, which is returned.
namespace vt {
class GameObject;
}

class LaneScreenBuilder {
public:
    static vt::GameObject* build();
};
