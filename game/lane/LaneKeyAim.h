#pragma once
// The lane played with keys or a game pad. While a ball waits at the foot of the lane, A and D (the
// pad's d-pad, or its left stick) turn the aim, shown by an arrow on the lane ("AimLine"); holding Space (or
// the pad's A or right trigger) charges a power meter on the screen ("PowerMeter", its fill "Fill")
// that fills and falls back; letting go rolls the ball. The launch is the novice swipe a finger would
// make for that aim and power (BallMoveController::FlickSwipe), so it goes through the same bands,
// checks and hole odds: keys are no stronger or weaker than a finger. The left and right arrows keep
// tilting the phone. Nothing happens while a window shows (the keys move its focus then).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vt {
class GameObject;
class UISprite;
}  // namespace vt
class BallMoveController;

class LaneKeyAim final : public vt::Behaviour {
public:
    static inline LaneKeyAim* instance = nullptr;

    // ---- tuning ----
    // Aim per second while A or D is held; a stick sets the aim directly past its dead zone.
    static constexpr float AIM_RATE = 1.2f;
    static constexpr float STICK_DEAD_ZONE = 0.15f;
    // The meter fills in this long and falls back as long again, over and over while held.
    static constexpr float CHARGE_SECONDS = 1.0f;
    // The swipe a launch stands for: its length in time, and the swipe speeds (reference pixels per
    // second, as the ball measures them) that an empty and a full meter and a full aim make; they
    // reach past both ends of the force bands, so the meter spans every launch a finger can make.
    static constexpr float SWIPE_SECONDS = 0.1f;
    static constexpr float MIN_SWIPE_VZ = 200.0f;
    static constexpr float MAX_SWIPE_VZ = 900.0f;
    static constexpr float MAX_SWIPE_VX = 90.0f;

    // -1 (left) .. 1 (right), and the meter's 0..1.
    float aim = 0.0f;
    float power = 0.0f;
    bool charging = false;

    vt::Ref<vt::GameObject> AimLine, AimLine_Pivot, PowerMeter;
    vt::Ref<vt::UISprite> PowerMeter_Fill;

    // The swipe speed (vx, vz) on the reference screen that an aim and a power stand for.
    static vt::Vec2 SwipeSpeedFor(float aim, float power);
    // The meter after `seconds` of charging: up from 0 to 1, back down to 0, and again.
    static float PowerAfter(float seconds);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    BallMoveController* WaitingBall() const;
    bool ChargeHeld() const;
    void Launch(BallMoveController& ball);
    void ShowAim(BallMoveController* ball, bool on);
    void ShowMeter(bool on);

    float chargeStart_ = 0.0f;
    // A charge key already held when the ball came (or a window closed) starts nothing until let go.
    bool heldBefore_ = false;
    bool aimShown_ = false;
    bool meterShown_ = false;
    float shownYaw_ = 1e9f;
};
