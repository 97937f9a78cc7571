#pragma once
// What the controllers of the hall's own windows (the shop, the lottery wheel) do alike: they reach
// the hall they open in, fade as a window opens or closes, open a window the way the hall does, and
// act on a press after the hall's press effect and click delay.
#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "game/foundation/AudioName.h"
#include "game/foundation/HostRequests.h"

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
    // A press, through the hall's one press guard: the effect on `effect` and the mask, `action` once
    // the click delay has passed, then the mask goes. A button that asks the host for a purchase or a
    // video names it in `asks` and is refused while such a request waits for its answer. False when
    // the press was refused.
    bool press(vt::GameObject* effect, std::function<void()> action, std::optional<HostRequests::Kind> asks = {});
    // The same guard for a button that acts at once (a tab, Equip, a list item): effect and mask,
    // the action now, the mask kept for the effect's length.
    bool pressNow(vt::GameObject* effect, std::function<void()> action);

    static void show(vt::GameObject* o, bool on);
    static vt::GameObject* of(vt::Component* c);
    static void hook(vt::UIButton* button, std::function<void()> onClick);
    static void play(AudioName clip);

private:
    vt::Coroutine afterClickDelay(std::function<void()> action);
};
