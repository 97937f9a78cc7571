#pragma once
// The ball on the lane: it waits at the foot until the player flicks it, turns the flick into a launch
// (a swipe on the screen for novices, a drag traced on the lane for experts), rolls up the lane, and at
// the ramp top is re-aimed into its flight toward the holes. It also steers by tilt, bounces off the
// side walls, plays its contact sounds and slows time for the round's last ball. The Pro lane's ball
// (BallMoveController_GamePro) is this ball with its own launch, flight and wall bounce.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vt {
class GameObject;
class Rigidbody;
class TrailRenderer;
struct Touch;
}  // namespace vt

class BallMoveController : public vt::Behaviour {
public:
    static constexpr int BALL_STATE_HOLD = -1;
    static constexpr int BALL_STATE_ROLLING = 1;
    static constexpr int BALL_STATE_FLYING = 2;

    static constexpr float BALL_RADIUS = 0.045f;
    static constexpr float FLICK_DELTA_TIME = 0.03f;
    static constexpr float DELTA_END_TIME = 0.3f;
    static constexpr float GRAVITY_SENSIVITY = 1.5f;
    static constexpr float LEFT_LIMITE_1 = 0.3f;
    static constexpr float LEFT_LIMITE_2 = 0.6f;
    static constexpr float RIGHT_LIMITE_1 = -0.3f;
    static constexpr float RIGHT_LIMITE_2 = -0.6f;
    static constexpr float PRESS_X_SENSIVITY = 0.15f;
    static constexpr float PRESS_Z_SENSIVITY = 0.45f;
    static constexpr float FLY_Z_SENSIVITY = 0.75f;
    // Where a ball handed out waits, before the launch puts it on the start line.
    static constexpr vt::Vec3 HOLD_POSITION{0.01f, 1.2f, -3.5f};
    // The time scale of the last ball's slow motion, and how long it lasts in game time.
    static constexpr float SLOW_TIME_SCALE = 0.3f;
    static constexpr float SLOW_TIME_SECONDS = 0.8f;

    int ballState = BALL_STATE_HOLD;

    vt::Ref<vt::GameObject> zeroPoint;
    vt::Ref<vt::GameObject> passBox;
    vt::Ref<vt::GameObject> railWay;
    vt::Ref<vt::GameObject> ballInitPosLeft;
    vt::Ref<vt::GameObject> ballInitPosRight;
    vt::Ref<vt::TrailRenderer> trail;
    vt::Ref<vt::GameObject> fireEffect;

    bool startFlag = false;
    float startTime = 0.0f;
    float endTime = 0.0f;
    vt::Vec2 startPoint{0.0f};
    vt::Vec2 endPoint{0.0f};
    vt::Vec3 startPosition{0.0f};
    vt::Vec3 endPosition{0.0f};
    float lastFrameTime = 0.0f;
    vt::Vec3 lastFramePos{0.0f};
    float curFrameTime = 0.0f;
    vt::Vec3 curFramePos{0.0f};
    float FLICK_DELTA_LENGTH = 200.0f;
    // Kept across Reset: a new ball cannot be flicked within 0.3 s of the last launch of this object.
    float flickEndTime = -1.0f;
    bool playOnce = true;
    bool flagPlayOnceModelHit = true;
    bool flagPlayOnceBallHit = true;
    int gravityLevel = 3;
    // This ball's launch took the round's last ball; only it may start the slow motion.
    bool isLastBall = false;

    // What the last launch of this ball was, for the run's report and for anyone watching the lane:
    // the scheme, the gesture's speed and angle, and the push (novice) or speed (expert) it gave.
    bool launchedExpert = false;
    vt::Vec2 launchGesture{0.0f};
    vt::Vec2 launchForce{0.0f};
    // Its entry in the report's list of launches, or -1.
    long long launchRecord = -1;

    // Back to the foot of the lane, waiting for a flick (the ball pool calls this at every hand-out).
    void Reset();
    // The hole (1..8) this ball dropped into; the score trigger tells it.
    void MarkHole(int hole);
    // A launch from keys or a pad: the novice swipe from `from` to `to` (screen pixels) that took
    // `seconds`, launched through the same steps, bands and checks as a finger's. True when it rolled.
    bool FlickSwipe(vt::Vec2 from, vt::Vec2 to, float seconds);
    // The push a novice swipe of speed (vx, vz) on the reference screen gives this lane's ball.
    vt::Vec2 SwipePush(float vx, float vz) { return NoviceLaunchFor(vx, vz).force; }

    void OnCollisionEnter(const vt::Collision& collision) override;
    void OnCollisionExit(const vt::Collision& collision) override;

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // ---- what a lane's own ball does differently ----
    // A novice launch: the push (x, z), the factor on its forward part, and the spin's magnitude.
    struct NoviceLaunch {
        vt::Vec2 force{0.0f};
        float forwardFactor = 1.0f;
        float torque = 0.0f;
    };
    // An expert launch: the ball's speed (x, z) and the factor on its forward part.
    struct ExpertLaunch {
        vt::Vec2 speed{0.0f};
        float forwardFactor = 1.0f;
    };
    // Where a ball handed out waits.
    virtual vt::Vec3 HoldPosition() const;
    // The launch a novice swipe of speed (vx, vz) on the reference screen makes.
    virtual NoviceLaunch NoviceLaunchFor(float vx, float vz);
    // The launch an expert drag of lane speed `v` (already times 0.8) makes.
    virtual ExpertLaunch ExpertLaunchFor(vt::Vec3 v);
    // The spin of an expert launch of forward speed `z`, before any slow-time correction.
    virtual float ExpertTorque(float z) const;
    // How far apart a drag's ends must lie to launch.
    virtual float MinExpertDrag() const;
    // An expert start lies within this part of "InitPoint_Right"'s x from the middle.
    virtual float ExpertStartSpan() const;
    // Runs after the round took the ball, before it moves.
    virtual void AfterLaunchTaken() {}
    // The camera clip that follows the last ball.
    virtual const char* FollowClip() const;
    // The ball's offset from the ramp's line at its top, and its velocity into the flight from its
    // velocity on the ramp, with s, c the ramp's sine and cosine and w the speed along its top.
    virtual float RampLift() const;
    virtual vt::Vec3 FlightVelocity(vt::Vec3 velocity, float s, float c, float w) const;
    // The velocity after a side wall, from the velocity the ball hit it with.
    virtual vt::Vec3 WallBounce(vt::Vec3 v) const;

    vt::Rigidbody* body() const;

private:
    void CheckInput(const vt::Touch& touch);
    void FlickBall(const vt::Touch& touch);
    void CheckInput2();
    void FlickBall2();
    void InitPosition();
    void InitPosition2();
    // The steps both launches share once the ball is on its start line.
    void CommonLaunch();
    // True when this launch took the last ball: the camera follows it.
    bool LastBallCamera();
    void GravityControl();
    bool PassSlope() const;
    void MoveBall();
    vt::Coroutine SlowTime();
    void RecordLaunch();
};
