#pragma once
// The way every in-game screen (lane, bridge, helix) handles its buttons, adverts and the trip back
// to the hall, kept in one place so the three screens behave alike.
//
// How a screen uses it:
//
//     class Helix_UIManager final : public vt::Behaviour {
//         InGameWindowPattern windows_{*this, InGameWindowPattern::kHelix};
//         void Awake() override {
//             windows_.setMask(GameUtility::FindDeepChild(&gameObject(), "GameWindow_Mask"));
//             windows_.setAdNotice(GameUtility::FindDeepChild(&gameObject(), "GameWindow_Ad"));
//             windows_.setLoadingWindow(loadingWindow, jindu);
//             // effect, then 0.3 s later the action; the mask stays up until the action has run
//             windows_.bind(pauseBtn, pauseBtnEffect, [this] { ShowPause(); });
//             // an action that waits: return one of the screen's own timed sequences
//             windows_.bindRoutine(retryBtn, retryBtnEffect, [this] { return RetryCor(); });
//             // pause-window toggles act at once; Resume/Exit/Shop first set the time scale to 1
//             windows_.bind(gravityBtn, gravityBtnEffect, [this] { ToggleGravity(); }, {.when = InGameWindowPattern::When::Now});
//             windows_.bind(resumeBtn, resumeBtnEffect, [this] { HidePause(); }, {.restoreTimeScale = true});
//             // refuse presses while paused: {.accept = [] { return GameState::state != Pause; }}
//         }
//         void Update() override { windows_.UpdateLoadingBar(); }
//         // advert before a window:  co_await windows_.ShowAdWarning(0); co_await WaitForSeconds{1.1f};
//         // doubling video:  windows_.StartAdWarning(1, [req] { AdvertRequests::ask(req); });
//         // leaving:  hallStartWindow = ...; windows_.ShowLoading("Scene_Hall");
//         // rate dialog's Confirm:  GameDate::internalShowApp(); InGameWindowPattern::GrantRateReward();
//         // each window as it opens:  InGameWindowPattern::ReportWindow("GameWindow_GameOver");
//     };
//
// Presses. A click shows the button's effect object (switched off and on, so its animation starts
// again) and the full-screen input mask, waits the click delay in game time, runs the action, and
// only then (and not before the effect delay has passed in real time) hides the mask and the effect.
// So two quick taps never run an action twice, and a press made while the time scale is 0 never
// leaves the mask up for good. A press that arrives in code while another is being handled is
// refused as the mask would refuse a finger. Once the screen has begun to load another scene the
// mask stays up and every press is refused: nothing under the loading display acts. A button that
// asks the host for a purchase or a video (`.asks`) is refused while such a request is unanswered.
//
// This is the one way a button that changes the profile, asks the host, or opens or closes a window
// acts, on the in-game screens and in the hall alike.
//
// Adverts. The warning shows the advert notice for 1 s, then asks the host for an interstitial
// (adType 0) or lets the caller ask for a video (adType non-zero): `ask` makes the request, with what
// the video pays (AdvertRequests::ask), so its answer pays that whenever it comes and cancels no
// other request. A screen that shows a window after the warning waits kAfterAdWarningSeconds from
// its start.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/foundation/HostRequests.h"
#include "game/foundation/SceneLoadProgress.h"

namespace vt {
class GameObject;
class UIButton;
class UISprite;
}  // namespace vt

class InGameWindowPattern {
public:
    struct Timing {
        float effectDelay = 0.28f;  // how long the press effect and the mask stay at least (real time)
        float clickDelay = 0.3f;    // from the press to the action (game time)
    };
    static constexpr Timing kLane{0.28f, 0.3f};
    static constexpr Timing kBridge{0.2f, 0.3f};
    static constexpr Timing kHelix{0.28f, 0.3f};
    static constexpr float kAdWarningSeconds = 1.0f;
    static constexpr float kAfterAdWarningSeconds = 1.1f;
    static constexpr int kRateRewardTickets = 2000;

    enum class When { AfterClickDelay, Now };
    struct Press {
        When when = When::AfterClickDelay;
        // Buttons of a pause window: the time scale goes back to 1 before the effect, so waits run.
        bool restoreTimeScale = false;
        // Asked at the press; false ignores it (no effect, no mask, no action).
        std::function<bool()> accept;
        // The button asks the host for this (a purchase, a video): refused while such a request
        // is still waiting for its answer.
        std::optional<HostRequests::Kind> asks;
    };
    using Action = std::function<void()>;
    // Returns a timed sequence of the screen (a member function), which the press awaits.
    using Routine = std::function<vt::Coroutine()>;

    InGameWindowPattern(vt::Behaviour& owner, Timing timing) : owner_(owner), timing_(timing) {}
    InGameWindowPattern(const InGameWindowPattern&) = delete;
    InGameWindowPattern& operator=(const InGameWindowPattern&) = delete;

    const Timing& timing() const { return timing_; }
    void setMask(vt::GameObject* mask);
    void setAdNotice(vt::GameObject* notice);
    vt::GameObject* mask() const { return mask_.get(); }

    // Adds the press pattern to the button's click list.
    // (Overloads rather than default arguments: a nested record with member initialisers cannot be
    // a default argument inside its own class.)
    void bind(vt::UIButton* button, vt::GameObject* effect, Action action, Press press);
    void bind(vt::UIButton* button, vt::GameObject* effect, Action action) { bind(button, effect, std::move(action), Press{}); }
    void bindRoutine(vt::UIButton* button, vt::GameObject* effect, Routine action, Press press);
    void bindRoutine(vt::UIButton* button, vt::GameObject* effect, Routine action) {
        bindRoutine(button, effect, std::move(action), Press{});
    }
    // The press pattern itself. False when the press was ignored.
    bool Click(vt::GameObject* effect, Action action, Press press);
    bool Click(vt::GameObject* effect, Action action) { return Click(effect, std::move(action), Press{}); }
    bool ClickRoutine(vt::GameObject* effect, Routine action, Press press);
    bool ClickRoutine(vt::GameObject* effect, Routine action) { return ClickRoutine(effect, std::move(action), Press{}); }
    // A press is being handled (the mask is up).
    bool busy() const { return busy_; }
    // The back key (Escape on the desktop): presses the first of `waysBack` that a finger could press
    // now (shown, interactable, nothing over it), as a tap on it would. False when none could.
    static bool PressBack(std::initializer_list<vt::UIButton*> waysBack);

    // Restarts the effect object and shows the mask.
    void ShowEffect(vt::GameObject* target);
    // Hides the mask and the effect object.
    void HideEffect(vt::GameObject* target);

    // The advert warning, to await from a timed sequence of the screen, or started on its own.
    vt::Coroutine ShowAdWarning(int adType, std::function<void()> ask);
    vt::Coroutine ShowAdWarning(int adType) { return ShowAdWarning(adType, {}); }
    void StartAdWarning(int adType, std::function<void()> ask = {});
    // Takes the notice down, for a warning stopped before its advert was asked for.
    void HideAdNotice();

    // ---- loading display ----
    void setLoadingWindow(vt::GameObject* window, vt::UISprite* bar);
    // Starts loading `sceneName` behind the loading window. Acts once per screen: later calls (a
    // second Exit while the hall loads) are ignored and answer false.
    bool ShowLoading(std::string sceneName);
    // Each frame: the bar shows the percentage the load display has reached.
    void UpdateLoadingBar();
    bool sceneToload = false;
    bool sceneLoadOnce = true;
    SceneLoadProgress progress;  // flag_jindu, flag_displayjindu

    // ---- shared by every screen ----
    // The one-time reward for rating the app, stored at once with the rated flag. False (nothing
    // paid) when the player had rated before.
    static bool GrantRateReward();
    // Lists a window in the run report as it opens.
    static void ReportWindow(std::string_view windowName);

private:
    vt::Coroutine RunPress(vt::Ref<vt::GameObject> effect, Action action, Routine routine, When when);
    bool begin(vt::GameObject* effect, const Press& press);

    vt::Behaviour& owner_;
    Timing timing_;
    vt::Ref<vt::GameObject> mask_;
    vt::Ref<vt::GameObject> adNotice_;
    vt::Ref<vt::GameObject> loadingWindow_;
    vt::Ref<vt::UISprite> loadingBar_;
    bool busy_ = false;
};
