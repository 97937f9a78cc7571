#pragma once
// What the controllers of the hall's own windows (the shop, the lottery wheel) do alike: they reach
// the hall they open in, fade as a window opens or closes, open a window the way the hall does, and
// act on a press after the hall's press effect and click delay.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "game/foundation/AudioName.h"

namespace vt {
class Component;
class GameObject;
class UIButton;
}  // namespace vt
class MainSceneUIController;

class HallWindowController : public vt::Behaviour {
protected:
    // The hall, or none (a window built on its own).
    MainSceneUIController* hall() const;
    // The hall's fade, at its normal step.
    void fade() const;
    // Opens `window` through the hall, which lists it in the run's report; with no hall it only shows.
    void showWindow(vt::GameObject* window) const;
    // A press: the hall's effect on `effect`, then `action` once the click delay has passed.
    void press(vt::GameObject* effect, std::function<void()> action);

    static void show(vt::GameObject* o, bool on);
    static vt::GameObject* of(vt::Component* c);
    static void hook(vt::UIButton* button, std::function<void()> onClick);
    static void play(AudioName clip);

private:
    vt::Coroutine afterClickDelay(std::function<void()> action);
};
