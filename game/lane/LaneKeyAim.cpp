/*
 * Turns held keys or a gamepad into the same swipe a finger would make, so that a waiting ball can
 * be launched without touching the screen. Each frame Update looks for a held ball, adjusts the
 * aim, then runs a charge that starts on press and ends in Launch on release. Launch converts aim
 * and power to a swipe in pixels and passes it to the ball's FlickSwipe. The arrow takes its
 * direction from the same speed formula and the ball's own SwipePush, so it follows the ball's
 * rules. Aim carries over from one ball to the next, while power restarts at zero.
 */
#include "game/lane/LaneKeyAim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UISprite.h"
#include "game/foundation/GameState.h"
#include "game/foundation/GameUtility.h"
#include "game/foundation/GlobalDefine.h"
#include "game/lane/BallMoveController.h"
#include "game/lane/GameController.h"
#include "game/lane/GameSceneUIController.h"

using namespace vt;

namespace {

// Where on the screen the swipe a launch stands for starts: the middle, low down, where a thumb does.
constexpr float kSwipeStartHeight = 0.15f;
// The arrow lies just above the lane, below the waiting ball's centre.
constexpr float kAimLineDrop = 0.04f;

}  // namespace

void LaneKeyAim::Awake() { instance = this; }

void LaneKeyAim::Start() {
    // The arrow lies on the lane (the builder hands it over, hidden) and the meter on the lane's
    // screen, both made before the first frame.
    if (GameObject* line = AimLine.get()) AimLine_Pivot = line->findChild("Pivot");
    if (const GameSceneUIController* screen = GameSceneUIController::instance) {
        PowerMeter = GameUtility::FindDeepChild(&screen->gameObject(), "PowerMeter");
    }
    if (GameObject* meter = PowerMeter.get()) {
        if (GameObject* fill = GameUtility::FindDeepChild(meter, "Fill")) PowerMeter_Fill = fill->getComponent<UISprite>();
    }
    ShowAim(nullptr, false);
    ShowMeter(false);
}

// Clears the shared pointer only if it still points here, so a late destroy can't wipe out a
// successor's registration.
void LaneKeyAim::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Aim scales the sideways speed symmetrically around zero; power moves the forward speed from its
// minimum to its maximum. Power 0 therefore still gives MIN_SWIPE_VZ, and 0.5 gives the midpoint.
// Out-of-range inputs are clamped.
Vec2 LaneKeyAim::SwipeSpeedFor(float aimValue, float powerValue) {
    const float a = std::clamp(aimValue, -1.0f, 1.0f);
    const float p = std::clamp(powerValue, 0.0f, 1.0f);
    return {a * MAX_SWIPE_VX, MIN_SWIPE_VZ + (MAX_SWIPE_VZ - MIN_SWIPE_VZ) * p};
}

// A triangle wave: the meter fills over CHARGE_SECONDS, empties over the next, and repeats while
// held. After 1.5 times CHARGE_SECONDS, t is 1.5 and the power is 0.5 on the way down.
float LaneKeyAim::PowerAfter(float seconds) {
    const float t = std::fmod(std::max(0.0f, seconds) / CHARGE_SECONDS, 2.0f);
    return t <= 1.0f ? t : 2.0f - t;
}

// Gives null unless the round's latest ball is active and still in its hold state, so a rolling
// ball can't be launched again.
BallMoveController* LaneKeyAim::WaitingBall() const {
    const GameController* round = GameController::instance;
    GameObject* latest = round ? round->Latest_vantrel.get() : nullptr;
    auto* ball = latest && latest->activeInHierarchy() ? latest->getComponent<BallMoveController>() : nullptr;
    return ball && ball->ballState == BallMoveController::BALL_STATE_HOLD ? ball : nullptr;
}

bool LaneKeyAim::ChargeHeld() const {
    return Input::getKey(Key::Space) || Input::getPadButton(PadButton::A) ||
           Input::padAxis(PadAxis::TriggerRight) >= InputSystem::kAxisPress;
}

void LaneKeyAim::Update() {
    const GameSceneUIController* screen = GameSceneUIController::instance;
    // The tutorial doesn't count as a blocking window, so keys work while it is showing.
    const bool window = screen && screen->inGameWindowState != InGameWindowState::Null &&
                        screen->inGameWindowState != InGameWindowState::Tutorial;
    BallMoveController* ball = WaitingBall();
    const bool held = ChargeHeld();
    const bool playing = GameState::state == GameState::State::InGame && !window && ball &&
                         Time::timeScale() != BallMoveController::SLOW_TIME_SCALE;
    // Losing the ball or opening a window drops a charge without launching. Remembering the held
    // state here keeps a button pressed during that time from starting a charge when play resumes.
    if (!playing) {
        charging = false;
        heldBefore_ = held;
        ShowAim(nullptr, false);
        ShowMeter(false);
        return;
    }

    // Aim: the keys turn it, a stick past its dead zone points it.
    const float dt = Time::unscaledDeltaTime();
    // Opposite directions held together cancel out.
    const bool right = Input::getKey(Key::D) || Input::getPadButton(PadButton::DpadRight);
    const bool left = Input::getKey(Key::A) || Input::getPadButton(PadButton::DpadLeft);
    const float turn = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    aim = std::clamp(aim + turn * AIM_RATE * dt, -1.0f, 1.0f);
    const float stick = Input::padAxis(PadAxis::LeftX);
    // The stick sets the aim outright, overriding the keys; once back in its dead zone, the last
    // aim stays.
    if (std::fabs(stick) > STICK_DEAD_ZONE) aim = std::clamp(stick, -1.0f, 1.0f);

    // Charge while held, roll on letting go.
    if (heldBefore_) {
        // Waits for the old press to be let go; that release launches nothing because no charge is
        // running.
        heldBefore_ = held;
    } else if (held && !charging) {
        charging = true;
        // Unscaled time keeps the meter's pace independent of the game's time scale.
        chargeStart_ = Time::unscaledTime();
        power = 0.0f;
    } else if (held) {
        power = PowerAfter(Time::unscaledTime() - chargeStart_);
    } else if (charging) {
        charging = false;
        // Uses the power from the last held frame, the value the meter last showed. A one-frame
        // tap launches at power 0.
        Launch(*ball);
    }
    const bool keyed = Input::lastDevice() != InputDevice::Pointer;
    // Looked up again because Launch may have taken the ball out of its hold state, and the arrow
    // must then go in this same frame.
    BallMoveController* waiting = WaitingBall();
    ShowAim(waiting, keyed && waiting);
    ShowMeter(charging);
    if (PowerMeter_Fill && charging) PowerMeter_Fill->setFillAmount(power);
}

void LaneKeyAim::Launch(BallMoveController& ball) {
    // The swipe a finger would make for this aim and power, in this screen's pixels.
    const Vec2 speed = SwipeSpeedFor(aim, power);
    // Speed times duration gives the swipe's length. FlickSwipe receives the same SWIPE_SECONDS,
    // so length and duration have to change together.
    float side = speed.x * SWIPE_SECONDS / BallMoveController::PRESS_X_SENSIVITY;
    float rise = speed.y * SWIPE_SECONDS / BallMoveController::PRESS_Z_SENSIVITY;
    if (Screen::width() != GlobalDefine::STANDARD_SCREEN_WIDTH || Screen::height() != GlobalDefine::STANDARD_SCREEN_HEIGHT) {
        side /= GlobalDefine::SCREEN_SCALE_WIDTH_REC();
        rise /= GlobalDefine::SCREEN_SCALE_HEIGHT_REC();
    }
    const Vec2 from{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * kSwipeStartHeight};
    ball.FlickSwipe(from, from + Vec2{side, rise}, SWIPE_SECONDS);
    power = 0.0f;
}

void LaneKeyAim::ShowAim(BallMoveController* ball, bool on) {
    GameObject* line = AimLine.get();
    if (!line) return;
    if (on != aimShown_) {
        line->setActive(on);
        aimShown_ = on;
    }
    if (!on || !ball) return;
    // From the start line, along the push this aim gives at the meter's middle.
    const Vec3 start = ball->zeroPoint ? ball->zeroPoint->transform().position() : ball->transform().position();
    line->transform().setPosition(start - Vec3{0.0f, kAimLineDrop, 0.0f});
    const Vec2 speed = SwipeSpeedFor(aim, 0.5f);
    const Vec2 push = ball->SwipePush(speed.x, speed.y);
    // Measured from the forward axis, hence x before y: a push of (0, 1) gives 0 degrees and (1,
    // 1) gives 45.
    const float yaw = std::atan2(push.x, push.y) * 57.29578f;
    // The rotation is written only when the angle changes.
    if (GameObject* pivot = AimLine_Pivot.get(); pivot && yaw != shownYaw_) {
        shownYaw_ = yaw;
        pivot->transform().setLocalRotation(math::euler(0.0f, yaw, 0.0f));
    }
}

void LaneKeyAim::ShowMeter(bool on) {
    if (on == meterShown_) return;
    meterShown_ = on;
    if (GameObject* meter = PowerMeter.get()) meter->setActive(on);
}
