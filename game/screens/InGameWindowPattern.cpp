/*
 * Runs a button press from click to finish for an in-game screen, along with the advert warning
 * and the switch to another scene. Each press goes through begin(), which refuses it or marks the
 * pattern busy, and then through the RunPress coroutine on the owning behaviour, which runs the
 * action and clears the mark. ShowLoading sets sceneToload, which begin() and HideEffect read, so
 * from then on presses are refused and the mask stays. The setters must have supplied the mask,
 * notice and loading window before those can appear; a null one is skipped.
 */
#include "game/screens/InGameWindowPattern.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/RunReport.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/ProfileChange.h"
#include "engine/core/Log.h"

using vt::Coroutine;
using vt::GameObject;
using vt::Ref;

namespace {

void show(GameObject* object, bool on) {
    if (object) object->setActive(on);
}

}  // namespace

void InGameWindowPattern::setMask(GameObject* mask) {
    mask_ = mask;
    show(mask, false);
}

void InGameWindowPattern::setAdNotice(GameObject* notice) {
    adNotice_ = notice;
    show(notice, false);
}

// ---- presses ----

void InGameWindowPattern::bind(vt::UIButton* button, GameObject* effect, Action action, Press press) {
    if (!button) return;
    Ref<GameObject> fx(effect);
    // The lambda is not mutable, so Click receives fresh copies of the action and press each time
    // and the binding can fire again. It captures `this`, so the pattern must outlive the button's
    // click list.
    button->addOnClick([this, fx, action = std::move(action), press = std::move(press)] { Click(fx.get(), action, press); });
}

void InGameWindowPattern::bindRoutine(vt::UIButton* button, GameObject* effect, Routine action, Press press) {
    if (!button) return;
    Ref<GameObject> fx(effect);
    button->addOnClick(
        [this, fx, action = std::move(action), press = std::move(press)] { ClickRoutine(fx.get(), action, press); });
}

// All refusals come before the first side effect, so a refused press changes nothing. `accept` is
// asked last, and only when the earlier checks let the press through.
bool InGameWindowPattern::begin(GameObject* effect, const Press& press) {
    if (busy_ || sceneToload) return false;
    if (press.asks && HostRequests::isOpen(*press.asks)) return false;
    if (press.accept && !press.accept()) return false;
    if (press.restoreTimeScale) vt::Time::setTimeScale(1.0f);
    ShowEffect(effect);
    // Set here rather than in the coroutine, so a second press in the same frame is already
    // refused.
    busy_ = true;
    return true;
}

bool InGameWindowPattern::Click(GameObject* effect, Action action, Press press) {
    if (!begin(effect, press)) return false;
    // Effect and action are handed over by value because the coroutine outlives this call; the
    // empty routine makes RunPress take the plain-action branch.
    owner_.StartCoroutine(RunPress(Ref<GameObject>(effect), std::move(action), {}, press.when));
    return true;
}

bool InGameWindowPattern::ClickRoutine(GameObject* effect, Routine action, Press press) {
    if (!begin(effect, press)) return false;
    owner_.StartCoroutine(RunPress(Ref<GameObject>(effect), {}, std::move(action), press.when));
    return true;
}

Coroutine InGameWindowPattern::RunPress(Ref<GameObject> effect, Action action, Routine routine, When when) {
    const double pressedAt = vt::Time::unscaledTimeAsDouble();
    if (when == When::AfterClickDelay) co_await vt::WaitForSeconds{timing_.clickDelay};
    if (action) action();
    // The press stays busy until the whole routine has ended, however long it waits.
    if (routine) co_await routine();
    // The mask outlives the action, and the effect plays for its whole length even when the action
    // came at once; both count in real time, so a paused game cannot hold them.
    const double left = static_cast<double>(timing_.effectDelay) - (vt::Time::unscaledTimeAsDouble() - pressedAt);
    // With kLane at time scale 1, a delayed press has used 0.3 s of its 0.28 s, so nothing is left
    // to wait; a When::Now press with an instant action waits about 0.28 s.
    if (left > 0.0) co_await vt::WaitForSecondsRealtime{static_cast<float>(left)};
    HideEffect(effect.get());
    busy_ = false;
}

void InGameWindowPattern::ShowEffect(GameObject* target) {
    if (target) {
        target->setActive(false);
        target->setActive(true);
    }
    show(mask_.get(), true);
}

void InGameWindowPattern::HideEffect(GameObject* target) {
    // Under the loading display the mask stays up until the scene goes.
    show(mask_.get(), sceneToload);
    show(target, false);
}

// Order matters: the first pressable button wins. True means a click was sent, even if begin()
// then refuses it.
bool InGameWindowPattern::PressBack(std::initializer_list<vt::UIButton*> waysBack) {
    for (vt::UIButton* button : waysBack) {
        // As a finger would find it: shown, interactable, and nothing over it (a window, the mask).
        if (!button || !button->gameObject().activeInHierarchy() || !button->interactable() ||
            !vt::UI::isPressable(button->gameObject())) {
            continue;
        }
        button->click();
        return true;
    }
    return false;
}

// ---- adverts ----

Coroutine InGameWindowPattern::ShowAdWarning(int adType, std::function<void()> ask) {
    show(adNotice_.get(), true);
    co_await vt::WaitForSeconds{kAdWarningSeconds};
    show(adNotice_.get(), false);
    // For type 0 `ask` is ignored.
    if (adType != 0) {
        if (ask) {
            ask();
        } else {
            vt::Log::error("An advert warning for a video names no request; no video asked for");
        }
    } else {
        GameDate::internalShowAdmobIntertitial();
    }
}

// Only hides the object; a running ShowAdWarning is not stopped by it.
void InGameWindowPattern::HideAdNotice() { show(adNotice_.get(), false); }

void InGameWindowPattern::StartAdWarning(int adType, std::function<void()> ask) {
    owner_.StartCoroutine(ShowAdWarning(adType, std::move(ask)));
}

// ---- loading display ----

void InGameWindowPattern::setLoadingWindow(GameObject* window, vt::UISprite* bar) {
    loadingWindow_ = window;
    loadingBar_ = bar;
    show(window, false);
}

bool InGameWindowPattern::ShowLoading(std::string sceneName) {
    if (!sceneLoadOnce) return false;
    sceneToload = true;
    if (vt::UISprite* bar = loadingBar_.get()) bar->setFillAmount(0.0f);
    if (AudioController::instance) AudioController::instance->stopAllClip();
    show(loadingWindow_.get(), true);
    show(mask_.get(), true);
    // Reset before loadScene starts, so the bar does not pick up progress from before.
    progress.reset();
    owner_.StartCoroutine(progress.loadScene(std::move(sceneName), 0.0f));
    // Nothing here sets this back to true, so a screen gets one load.
    sceneLoadOnce = false;
    return true;
}

void InGameWindowPattern::UpdateLoadingBar() {
    if (!sceneToload) return;
    if (vt::UISprite* bar = loadingBar_.get()) bar->setFillAmount(progress.fillAmount());
}

// ---- shared ----

bool InGameWindowPattern::GrantRateReward() {
    // Checked first, so a player already marked as rated causes no save at all.
    if (GameDate::WhetherHasRateApp) return false;
    // The tickets and the rated flag in one transaction: a kill can neither lose the reward nor pay it
    // twice, and nothing waits on a timer that leaving the scene would cut short.
    ProfileChange change;
    change.reason = "rate reward";
    change.tickets = kRateRewardTickets;
    change.rateApp = true;
    return GameDate::saveChange(change);
}

void InGameWindowPattern::ReportWindow(std::string_view windowName) {
    // The name is copied into a string, so the caller's text need not outlive the call.
    vt::RunReport::append("windows", nlohmann::json(std::string(windowName)));
}
