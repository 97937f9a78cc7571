/*
 * Passes window openings and presses to the hall when there is one, and otherwise does a plainer
 * version itself, without effect or mask. The remaining helpers accept null, so callers can hand
 * over widgets that were not found.
 */
#include "game/hall/HallWindowController.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/SceneFadeIn.h"
#include "game/hall/MainSceneUIController.h"

MainSceneUIController* HallWindowController::hall() const { return MainSceneUIController::instance; }

void HallWindowController::fade() const {
    if (SceneFadeIn::instance) SceneFadeIn::instance->reset(SceneFadeIn::kNormalStep);
}

void HallWindowController::showWindow(vt::GameObject* window) const {
    if (MainSceneUIController* h = hall()) {
        h->ShowWindow(window);
    } else {
        show(window, true);
    }
}

bool HallWindowController::press(vt::GameObject* effect, std::function<void()> action, std::optional<HostRequests::Kind> asks) {
    if (MainSceneUIController* h = hall()) return h->Press(effect, std::move(action), {.asks = asks});
    // A window built without its hall (a test of the window alone): the delay, then the action.
    if (asks && HostRequests::isOpen(*asks)) return false;
    StartCoroutine(afterClickDelay(std::move(action)));
    return true;
}

// The action is taken by value so that the coroutine's own frame holds it through the wait; a
// reference would dangle once press() returned.
vt::Coroutine HallWindowController::afterClickDelay(std::function<void()> action) {
    co_await vt::WaitForSeconds{MainSceneUIController::kClickDelay};
    action();
}

bool HallWindowController::pressNow(vt::GameObject* effect, std::function<void()> action) {
    if (MainSceneUIController* h = hall()) return h->Press(effect, std::move(action), {.when = InGameWindowPattern::When::Now});
    action();
    return true;
}

void HallWindowController::show(vt::GameObject* o, bool on) {
    // Compares the object's own flag, not whether its parents are active, and skips the call when
    // nothing would change.
    if (o && o->activeSelf() != on) o->setActive(on);
}

vt::GameObject* HallWindowController::of(vt::Component* c) { return c ? &c->gameObject() : nullptr; }

void HallWindowController::hook(vt::UIButton* button, std::function<void()> onClick) {
    if (button) button->addOnClick(std::move(onClick));
}

void HallWindowController::play(AudioName clip) {
    if (AudioController::instance) AudioController::instance->playClip(clip);
}
