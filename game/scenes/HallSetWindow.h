#pragma once
// "GameWindow_Set", the hall's settings: sound and music sliders, gravity steering and vibration
// toggles, the leaderboard, the consent form, the privacy-policy and about-us pages, and Back.
namespace vt {
class GameObject;
}

class HallSetWindow {
public:
    static vt::GameObject* build(vt::GameObject* ui);
};
