/*
 * Plays one round of the classic lane with keys or a virtual gamepad, then goes back to the hall
 * and finishes there. Each frame beforeFrame sends the key changes that are due and, once the wait
 * is over and the queue is empty, takes one decision for the current scene. Menu steps and key
 * aiming go through timed presses in the queue, while the charge is sent at once and held across
 * frames until the meter is high enough. The flags for the pressed button, the played round and
 * the exit carry the bot from one scene to the next.
 */
#include "app/bots/KeyPadBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepads.h"
#include "engine/platform/VirtualGamepad.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UISystem.h"
#include "app/bots/HallPilot.h"
#include "game/foundation/GameState.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/SceneFadeIn.h"
#include "game/foundation/SceneNames.h"
#include "game/hall/MainSceneUIController.h"
#include "game/lane/BallMoveController.h"
#include "game/lane/GameController.h"
#include "game/lane/GameSceneUIController.h"
#include "game/lane/LaneKeyAim.h"

using namespace vt;

namespace {

constexpr int kTapFrames = 3;             // a key pressed and let go, as a finger taps
constexpr int kAfterTap = 8;              // frames a player waits to see what a key did
constexpr double kReadSeconds = 1.0;      // a window is looked at this long before a key
constexpr double kGapAfterLaunch = 0.5;   // the lane takes no new launch right after one
constexpr float kAimClose = 0.03f;        // aims this close are the same to a player's eye
// Smaller aims are made with the D-pad, held for a counted number of frames.
constexpr float kStickAim = 0.2f;         // a pad aims this far or farther with its stick
// Indexed by hole number, so entry 0 is only a filler; hole 8 is worth nothing.
constexpr int kHolePoints[9] = {0, 100, 100, 50, 40, 30, 20, 10, 0};

}  // namespace

KeyPadBot::KeyPadBot(Device device) : device_(device) {}

KeyPadBot::~KeyPadBot() = default;

void KeyPadBot::registerAll() {
    for (const Device device : {Device::Keys, Device::Pad}) {
        const char* name = device == Device::Keys ? "keys" : "pad";
        // The lambda keeps the device and name by value, since it runs after this loop has ended.
        // Each call builds a new bot, and a null return refuses the plan.
        BotRegistry::add(name, [device, name](std::string_view argument) -> std::unique_ptr<Bot> {
            if (argument != "classic") {
                Log::errorf("--autoplay %s plays classic (%s:classic), not \"%.*s\"", name, name,
                            static_cast<int>(argument.size()), argument.data());
                return nullptr;
            }
            auto bot = std::make_unique<KeyPadBot>(device);
            if (device == Device::Pad) {
                std::string why;
                // A window's pump reads every pad already; with none, the bot reads its own.
                if (Gamepads::running() == 0) {
                    bot->pads_ = std::make_unique<Gamepads>();
                    if (!bot->pads_->start(&why)) {
                        Log::errorf("--autoplay pad:classic: %s", why.c_str());
                        return nullptr;
                    }
                }
                bot->pad_ = std::make_unique<VirtualGamepad>();
                // On failure the returned null also destroys the bot, and with it the pad reader
                // it may have started.
                if (!bot->pad_->attach(&why)) {
                    Log::errorf("--autoplay pad:classic: %s", why.c_str());
                    return nullptr;
                }
            }
            return bot;
        });
    }
}

void KeyPadBot::progress() { lastProgress_ = Time::unscaledTime(); }

// Both tables are indexed by the control's numeric value, so their order must follow the
// enumeration. On a pad the aim controls share the D-pad's left and right with the menu, and the
// charge shares A with the press.
void KeyPadBot::send(Control control, bool down) {
    if (device_ == Device::Keys) {
        static constexpr Key kKeys[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::Enter, Key::A, Key::D, Key::Space};
        Input::feed(InputEvent::key(down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, kKeys[static_cast<int>(control)]));
        return;
    }
    static constexpr PadButton kButtons[] = {PadButton::DpadUp,   PadButton::DpadDown, PadButton::DpadLeft,  PadButton::DpadRight,
                                             PadButton::A,        PadButton::DpadLeft, PadButton::DpadRight, PadButton::A};
    if (pad_) pad_->setButton(kButtons[static_cast<int>(control)], down);
}

void KeyPadBot::tap(Control control) { hold(control, kTapFrames); }

// Queues a press for the next frame and its release after the given frames, at least one. A tap
// made at frame 100 presses at 101, releases at 104 and lets the bot decide again at 111.
void KeyPadBot::hold(Control control, int frames) {
    actions_.push_back({frame_ + 1, control, true});
    actions_.push_back({frame_ + 1 + static_cast<std::uint64_t>(std::max(1, frames)), control, false});
    waitUntil_ = frame_ + static_cast<std::uint64_t>(std::max(1, frames)) + kAfterTap;
    progress();
}

void KeyPadBot::beforeFrame() {
    ++frame_;
    if (frame_ == 1) progress();
    // Only the front is tested, so actions must be queued in rising frame order. That holds
    // because a new decision waits until the queue is empty.
    while (!actions_.empty() && actions_.front().frame <= frame_) {
        send(actions_.front().control, actions_.front().down);
        actions_.pop_front();
    }
    // Polled before the early return below, so pad input keeps reaching the engine while the bot
    // waits or holds a button.
    if (pads_) pads_->poll(InputFeed::Out{Engine::current(), {}});
    if (frame_ < waitUntil_ || !actions_.empty() || finished_) return;
    const std::string& scene = Engine::current().activeSceneName();
    if (scene == SceneNames::Hall) {
        inHall();
    } else if (scene == SceneNames::Game || scene == SceneNames::GamePro) {
        onLane();
    } else {
        doing_ = "waiting for the next scene";
    }
}

// Takes one step toward the target per call and returns true only when the press itself is queued.
// Callers repeat it on later frames, and the focus is read afresh each time, so a move that landed
// elsewhere is corrected.
bool KeyPadBot::pressWithFocus(const GameObject& target) {
    const UIFocus& focus = UI::system().focus();
    const UIBoxCollider* focused = focus.focused();
    if (!focus.shown() || !focused) {
        // The first key shows where the focus is.
        tap(Control::Up);
        doing_ = "looking for the focus";
        return false;
    }
    if (&focused->gameObject() == &target) {
        tap(Control::Press);
        doing_ = "pressed " + target.name();
        return true;
    }
    // Moves along the longer axis, with positive y meaning up. An offset of 40 across and -120 up
    // gives Down; equal offsets move sideways.
    const Vec2 delta = UI::screenPointOf(target) - UI::screenPointOf(focused->gameObject());
    if (std::fabs(delta.y) > std::fabs(delta.x)) {
        tap(delta.y > 0.0f ? Control::Up : Control::Down);
    } else {
        tap(delta.x > 0.0f ? Control::Right : Control::Left);
    }
    doing_ = "moving the focus from " + focused->gameObject().name() + " to " + target.name();
    return false;
}

void KeyPadBot::inHall() {
    // The hall after a round ends the plan, but only when the fade-in is gone or fully clear.
    if (played_) {
        doing_ = "back in the hall";
        if (!SceneFadeIn::instance || SceneFadeIn::instance->alpha <= 0.0f) finished_ = true;
        return;
    }
    if (pressedClassic_ || !HallPilot::settled()) {
        doing_ = pressedClassic_ ? "waiting for the lane" : "waiting for the hall";
        return;
    }
    const GameObject* classic = HallPilot::find("GameWindow_Hall", "ClassicBtn");
    if (!classic || !HallPilot::shown(classic)) {
        doing_ = "waiting for the hall's Classic button";
        return;
    }
    // Stays false while the focus is still moving, so the next decision tries again; once true, no
    // more keys are sent here.
    pressedClassic_ = pressWithFocus(*classic);
}

void KeyPadBot::onLane() {
    played_ = true;
    GameController* round = GameController::instance;
    GameSceneUIController* screen = GameSceneUIController::instance;
    LaneKeyAim* keys = LaneKeyAim::instance;
    if (!round || !screen || !keys) {
        doing_ = "waiting for the lane";
        return;
    }
    // After the exit is pressed no key is sent until the scene changes.
    if (leaving_) return;
    const InGameWindowState window = screen->inGameWindowState;
    if (window != InGameWindowState::Null && window != InGameWindowState::Tutorial) {
        // A negative time means no window is being read. The clock starts on the first frame a
        // window is seen.
        if (windowSince_ < 0.0) windowSince_ = Time::unscaledTimeAsDouble();
        if (Time::unscaledTimeAsDouble() - windowSince_ < kReadSeconds) return;
        const GameObject* root = &screen->gameObject();
        const char* windowName = window == InGameWindowState::RateDialoge ? "GameWindow_RateDialoge"
                                 : window == InGameWindowState::GameOver  ? "GameWindow_GameOver"
                                                                          : nullptr;
        // Window states without a name here leave the button null, so the bot keeps waiting on
        // them.
        const char* buttonName = window == InGameWindowState::RateDialoge ? "CancelBtn" : "ExitBtn";
        if (window == InGameWindowState::Pause) {
            windowName = "GameWindow_Pause";
            buttonName = "ResumeBtn";
        }
        const GameObject* w = windowName ? GameUtility::FindDeepChild(root, windowName) : nullptr;
        const GameObject* button = w ? GameUtility::FindDeepChild(w, buttonName) : nullptr;
        // The game over's buttons come once the ticket count is done.
        if (!button || !button->activeInHierarchy() || !UI::isPressable(*button) || screen->beginNumChangeHandleDouble) {
            doing_ = "reading the window";
            return;
        }
        if (pressWithFocus(*button)) {
            // Restarting the clock gives the window another full reading time before it could be
            // pressed again.
            windowSince_ = -1.0;
            if (window == InGameWindowState::GameOver) leaving_ = true;
        }
        return;
    }
    windowSince_ = -1.0;

    GameObject* latest = round->Latest_vantrel.get();
    const auto* ball = latest ? latest->getComponent<BallMoveController>() : nullptr;
    const bool waiting = ball && ball->ballState == BallMoveController::BALL_STATE_HOLD && round->VantrelCount > 0;
    if (GameState::state != GameState::State::InGame || !waiting || Time::timeScale() != 1.0f) {
        doing_ = GameState::state == GameState::State::InGame ? "watching the balls" : "waiting for the round";
        // The charge key is held outside the queue, so it must be let go here if the round stops
        // taking a launch. The chosen aim and power are kept for the next ball.
        if (charging_) {
            send(Control::Charge, false);
            charging_ = false;
        }
        return;
    }
    // The gap holds back only the choice of a new aim, and not before the first launch.
    if (Time::unscaledTime() - ball->flickEndTime < kGapAfterLaunch && launches_ > 0 && !aiming_) return;

    if (!aiming_) {
        // The launch worth most, as the bot knows the lane, in the keys' terms: an aim and a power.
        LaneAim::PerHole worth{};
        for (int h = 1; h <= 8; ++h) worth[static_cast<std::size_t>(h)] = static_cast<float>(kHolePoints[h]);
        const LaneAim::Choice choice = aim_.best(worth);
        // Scales the chosen swipe to the aim's range of -1 to 1 and to a share of the power range.
        // Power is kept within 0.02 and 0.97, so the rising meter can reach the wanted value
        // before it is full.
        wantAim_ = std::clamp(choice.gesture.vx / LaneKeyAim::MAX_SWIPE_VX, -1.0f, 1.0f);
        wantPower_ = std::clamp((choice.gesture.vz - LaneKeyAim::MIN_SWIPE_VZ) / (LaneKeyAim::MAX_SWIPE_VZ - LaneKeyAim::MIN_SWIPE_VZ),
                                0.02f, 0.97f);
        aiming_ = true;
        doing_ = "aiming at hole " + std::to_string(choice.hole);
    }
    if (!charging_) {
        const float off = wantAim_ - keys->aim;
        if (std::fabs(off) > kAimClose) {
            if (device_ == Device::Pad && std::fabs(wantAim_) >= kStickAim && pad_) {
                // The stick points the aim at once; it is let go a moment later.
                pad_->setAxis(PadAxis::LeftX, wantAim_);
                waitUntil_ = frame_ + 3;
                progress();
                return;
            }
            // Counts the frames the aim needs at its rate and holds one fewer. For 12 frames from
            // frame 100, the key goes down at 101, comes up at 112, and the aim is measured again
            // at 114. This replaces the longer wait set by hold, and any remaining error gets
            // another, shorter press.
            const int frames = static_cast<int>(std::ceil(std::fabs(off) / (LaneKeyAim::AIM_RATE / 60.0f)));
            hold(off > 0.0f ? Control::AimRight : Control::AimLeft, std::max(1, frames - 1));
            waitUntil_ = frame_ + static_cast<std::uint64_t>(frames) + 2;
            return;
        }
        if (pad_) pad_->setAxis(PadAxis::LeftX, 0.0f);
        // Sent directly, because the release depends on the meter and can't be scheduled. With the
        // queue empty, the code below then checks the meter every frame.
        send(Control::Charge, true);
        charging_ = true;
        progress();
        return;
    }
    // Let go when the meter shows the power wanted, on its way up.
    if (keys->charging && keys->power >= wantPower_) {
        send(Control::Charge, false);
        charging_ = false;
        aiming_ = false;
        ++launches_;
        // Clearing the aim above makes the next ball get a fresh choice; the short wait lets the
        // launch take effect before the lane is read again.
        waitUntil_ = frame_ + 6;
        progress();
        doing_ = "rolled ball " + std::to_string(launches_);
    }
}
