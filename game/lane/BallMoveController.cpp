/*
 * Turns a finger gesture into a ball launch and carries the ball from the lane's foot over the
 * ramp top into the air. Update reads touches by scheme and hands a finished gesture to FlickBall
 * or FlickBall2, which both place the ball, let CommonLaunch book it with GameController, and then
 * push it. From there ballState drives the physics steps: FixedUpdate watches a rolling ball until
 * PassSlope holds, MoveBall re-aims it, and the flying state ends that work. LateUpdate keeps the
 * previous frame's position and time, which MoveBall needs to work out when the ball crossed the
 * top. The virtual functions at the end hold the classic numbers that another lane's ball may
 * replace.
 */
#include "game/lane/BallMoveController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunReport.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animation.h"
#include "engine/render/TrailRenderer.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameState.h"
#include "game/foundation/GlobalDefine.h"
#include "game/lane/GameController.h"
#include "game/lane/GameSceneUIController.h"
#include "game/lane/LaunchBands.h"

using namespace vt;

namespace {

constexpr float kGestureGap = 0.3f;       // no new gesture within this long after a launch
constexpr float kMinRise = 10.0f;          // pixels a novice swipe must rise to launch
// Two thresholds guard an expert drag: CheckInput2 compares with this one before calling
// FlickBall2, which then asks the virtual MinExpertDrag(). A 0.7 m drag on the classic lane passes
// the first and is turned down by the second.
constexpr float kMinExpertStart = 0.5f;    // metres between a drag's ends before a launch is tried
constexpr float kMinExpertDrag = 1.0f;     // metres a drag must cover to launch
constexpr float kExpertStartSpan = 2.0f / 3.0f;
constexpr float kRayLength = 100.0f;
constexpr float kShootLine = -0.5f;
constexpr float kFireHideY = -2.0f;

void play(AudioName name) {
    if (AudioController::instance) AudioController::instance->playClip(name);
}

bool ended(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }

}  // namespace

Rigidbody* BallMoveController::body() const { return gameObject().getComponent<Rigidbody>(); }

void BallMoveController::Awake() {
    Input::setMultiTouchEnabled(false);
    // A novice swipe launches without waiting for the finger to lift once it has risen a quarter
    // of the screen: 320 pixels on a screen 1280 high.
    FLICK_DELTA_LENGTH = static_cast<float>(Screen::height() / 4);
}

// Prepares a pooled ball for reuse, so whatever the last throw changed must be put back here. The
// scene objects are looked up by name each time, and the other methods allow for most of them
// being absent.
void BallMoveController::Reset() {
    zeroPoint = GameObject::find("InitPoint_Zero");
    passBox = GameObject::find("passbox");
    railWay = GameObject::find("xiepo");
    ballInitPosLeft = GameObject::find("InitPoint_Left");
    ballInitPosRight = GameObject::find("InitPoint_Right");
    trail = gameObject().getComponent<TrailRenderer>();
    fireEffect = gameObject().findChild("fire");
    playOnce = true;
    flagPlayOnceModelHit = true;
    flagPlayOnceBallHit = true;
    ballState = BALL_STATE_HOLD;
    startFlag = false;
    isLastBall = false;
    launchRecord = -1;
    if (Rigidbody* rb = body()) {
        // A kinematic body stays where it is put while the ball waits; InitPosition or
        // InitPosition2 frees it at launch.
        rb->isKinematic = true;
        rb->setVelocity(Vec3{0.0f});
        rb->setAngularVelocity(Vec3{0.0f});
    }
    transform().setPositionAndRotation(HoldPosition(), math::kIdentity);
    // Cleared after the move, so the jump back from the last throw's end leaves no streak.
    if (trail) trail->clear();
}

// ---- input ----

void BallMoveController::Update() {
    // The exact float comparison works because SlowTime sets the time scale from this same
    // constant. No gesture is read during the slow motion.
    if (GameState::state != GameState::State::InGame || Time::timeScale() == SLOW_TIME_SCALE) return;
    if (GameDate::isWakeOn) {
        CheckInput2();
    } else if (Input::touchCount() > 0) {
        CheckInput(Input::getTouch(0));
    } else {
        // With no finger down a half-made gesture is dropped, so the next one has to begin with
        // its own touch.
        startFlag = false;
    }
}

// Follows one finger through a novice swipe. The start is fixed when the touch begins, and the
// launch is tried once the finger has risen far enough or is lifted, whichever comes first.
void BallMoveController::CheckInput(const Touch& touch) {
    const float now = Time::time();
    if (touch.phase == TouchPhase::Began) {
        if (now - flickEndTime > kGestureGap) {
            startFlag = true;
            startPoint = touch.position;
            startTime = now;
        }
        return;
    }
    // A touch that began within the gap after a launch never set the flag, so the rest of that
    // touch is ignored.
    if (!startFlag) return;
    if (touch.position.y - startPoint.y > FLICK_DELTA_LENGTH || ended(touch)) {
        // On screens narrower than 300 pixels a swipe of 0.03 s or less is dropped as a gesture
        // instead of launching.
        if (Screen::width() < 300 && now - startTime <= FLICK_DELTA_TIME) {
            startFlag = false;
        } else {
            FlickBall(touch);
        }
    }
}

void BallMoveController::FlickBall(const Touch& touch) {
    // 1. Only a swipe that rose, and only the ball that waits.
    endPoint = touch.position;
    endTime = Time::time();
    // Returning here changes nothing on the ball, which is how FlickSwipe can tell a refused swipe
    // from a launch by looking at ballState.
    if (!(endPoint.y - startPoint.y > kMinRise) || ballState != BALL_STATE_HOLD) return;

    // 2. The swipe's speed on the reference screen. A gesture shorter than a frame counts as one frame.
    const float duration = std::max(endTime - startTime, Time::deltaTime() > 0.0f ? Time::deltaTime() : 1.0f / 60.0f);
    // A rise of 400 pixels in 0.2 s gives 400 * 0.45 / 0.2 = 900; a sideways move of 40 pixels in
    // the same time gives 40 * 0.15 / 0.2 = 30.
    float vz = (endPoint.y - startPoint.y) * PRESS_Z_SENSIVITY / duration;
    float vx = (endPoint.x - startPoint.x) * PRESS_X_SENSIVITY / duration;
    if (Screen::width() != GlobalDefine::STANDARD_SCREEN_WIDTH || Screen::height() != GlobalDefine::STANDARD_SCREEN_HEIGHT) {
        vx *= GlobalDefine::SCREEN_SCALE_WIDTH_REC();
        vz *= GlobalDefine::SCREEN_SCALE_HEIGHT_REC();
    }

    // 3. The push, by band.
    const NoviceLaunch push = NoviceLaunchFor(vx, vz);
    const Vec2 force = push.force;
    launchedExpert = false;
    launchGesture = {vx, vz};
    launchForce = force;

    // 4. On the start line, free to move.
    lastFramePos = transform().position();
    lastFrameTime = Time::time();
    InitPosition();

    // 5. The round takes the ball.
    CommonLaunch();
    AfterLaunchTaken();

    // 6. The push; the last ball's push makes up for any slow time, and the camera follows it.
    Rigidbody* rb = body();
    if (!LastBallCamera()) {
        rb->AddForce(Vec3{force.x, 0.0f, force.y * push.forwardFactor});
    } else {
        // At normal speed the scale is 1 and the push is unchanged. A stopped clock also counts as
        // 1, which keeps the division away from zero.
        const float scale = Time::timeScale() > 0.0f ? Time::timeScale() : 1.0f;
        rb->AddForce(Vec3{force.x / scale, 0.0f, force.y * push.forwardFactor / scale});
    }

    // 7. Spin along the launch, stronger for a harder push.
    rb->maxAngularVelocity = 15.0f;
    // The axis lies flat and at right angles to the push, since (z, 0, -x) times (x, 0, z) sums to
    // zero. A push straight up the lane spins the ball about +x. Normalising needs a push that is
    // not zero.
    const Vec3 axis = glm::normalize(Vec3{force.y, 0.0f, -force.x});
    rb->AddTorque(axis * push.torque);

    // 8.
    startFlag = false;
    ballState = BALL_STATE_ROLLING;
    RecordLaunch();
}

bool BallMoveController::FlickSwipe(Vec2 from, Vec2 to, float seconds) {
    // FlickBall itself checks only the rise and the waiting state, so the conditions Update and
    // CheckInput apply to a finger are repeated here.
    if (ballState != BALL_STATE_HOLD || GameState::state != GameState::State::InGame ||
        Time::timeScale() == SLOW_TIME_SCALE || Time::time() - flickEndTime <= kGestureGap) {
        return false;
    }
    // The gesture as a finger would have made it: begun `seconds` ago at `from`, ending now at `to`.
    startFlag = true;
    startPoint = from;
    // Setting the start back in time makes FlickBall measure `seconds` as the duration; zero
    // seconds falls under its one-frame minimum.
    startTime = Time::time() - seconds;
    Touch end;
    end.position = to;
    end.phase = TouchPhase::Ended;
    FlickBall(end);
    startFlag = false;
    return ballState == BALL_STATE_ROLLING;
}

// Traces the finger on whatever the camera ray hits. The start point is the first hit, or the
// latest one behind it, and the end point follows the finger. The launch is tried when the finger
// lifts or when the ray stops hitting anything.
void BallMoveController::CheckInput2() {
    if (Input::touchCount() == 0) {
        startFlag = false;
        return;
    }
    const Touch& touch = Input::getTouch(0);
    const float now = Time::time();
    Camera* camera = Camera::main();
    RaycastHit hit;
    const bool hitSomething = camera && Physics::Raycast(camera->screenPointToRay(touch.position), kRayLength, hit);
    if (hitSomething) {
        if (now - flickEndTime > kGestureGap && !startFlag) {
            startFlag = true;
            startPosition = hit.point;
            startTime = now;
            return;
        }
        // This keeps the start at the rearmost point of the drag, so time spent pulling back does
        // not slow the measured speed.
        if (hit.point.z < startPosition.z) {
            // Dragged back toward the player: the gesture starts again from here.
            startPosition = hit.point;
            startTime = now;
            return;
        }
        endPosition = hit.point;
        endTime = now;
        if (!ended(touch)) return;
    } else {
        if (!startFlag) return;
        // endTime is later than startTime only if this gesture has recorded an end point.
        // Otherwise endPosition still belongs to an earlier drag and nothing may be launched from
        // it.
        if (!(startTime < endTime)) {
            startFlag = false;
            return;
        }
    }
    // A gesture begun within the gap after the last launch is no gesture: its ends are stale.
    if (startFlag && glm::distance(startPosition, endPosition) > kMinExpertStart) FlickBall2();
    startFlag = false;
}

void BallMoveController::FlickBall2() {
    // 1.
    if (ballState != BALL_STATE_HOLD || glm::distance(startPosition, endPosition) <= MinExpertDrag() ||
        endPosition.z <= startPosition.z || !(startTime < endTime)) {
        return;
    }
    // 2.-4. The drag's speed along the lane picks the launch speed.
    const Vec3 v = (endPosition - startPosition) / (endTime - startTime) * 0.8f;
    const ExpertLaunch launch = ExpertLaunchFor(v);
    const Vec2 speed = launch.speed;
    launchedExpert = true;
    // The sideways part is quartered as ExpertLaunchFor does for the classic lane, so the report
    // holds the gesture the bands were given: (0.16, 3.2) for the drag above.
    launchGesture = {v.x * 0.25f, v.z};
    launchForce = speed;

    // 5.
    lastFramePos = transform().position();
    lastFrameTime = Time::time();
    InitPosition2();

    // 6.
    CommonLaunch();
    AfterLaunchTaken();

    // 7.
    Rigidbody* rb = body();
    // An expert launch sets the speed outright where a novice one adds a force, so the body must
    // already be free of its kinematic state.
    rb->setVelocity(Vec3{speed.x, 0.0f, speed.y * launch.forwardFactor});
    rb->maxAngularVelocity = 20.0f;
    Vec3 torque{ExpertTorque(speed.y), 0.0f, 0.0f};
    if (LastBallCamera() && Time::timeScale() > 0.0f) torque /= Time::timeScale();
    rb->AddTorque(torque);

    // 8.
    ballState = BALL_STATE_ROLLING;
    startFlag = false;
    RecordLaunch();
}

// Places the ball across the lane by where the swipe began, then releases it at rest so that only
// the launch moves it.
void BallMoveController::InitPosition() {
    const float r = ballInitPosRight ? ballInitPosRight->transform().position().x : 0.0f;
    const Vec3 zero = zeroPoint ? zeroPoint->transform().position() : HoldPosition();
    // Maps the screen's width onto -r/3 to r/3. With r = 0.3 and a 720-pixel screen, a touch at
    // 540 gives 0.75 * 0.2 - 0.1 = 0.05. Without the right marker r is 0 and each ball starts in
    // the middle.
    const float x = startPoint.x / static_cast<float>(Screen::width()) * (2.0f / 3.0f * r) - r / 3.0f;
    transform().setPosition(Vec3{x, zero.y, zero.z});
    Rigidbody* rb = body();
    rb->isKinematic = false;
    rb->setVelocity(Vec3{0.0f});
}

void BallMoveController::InitPosition2() {
    const float r = ballInitPosRight ? ballInitPosRight->transform().position().x : 0.0f;
    const Vec3 zero = zeroPoint ? zeroPoint->transform().position() : HoldPosition();
    // The absolute value keeps the clamp's lower bound below its upper one even if the marker's x
    // is negative. With r = 0.3 the limit is 0.2, so a drag begun at 0.35 starts at 0.2.
    const float limit = std::fabs(ExpertStartSpan() * r);
    transform().setPosition(Vec3{std::clamp(startPosition.x, -limit, limit), zero.y, zero.z});
    Rigidbody* rb = body();
    rb->isKinematic = false;
    rb->setVelocity(Vec3{0.0f});
}

void BallMoveController::CommonLaunch() {
    flickEndTime = Time::time();
    GameController* round = GameController::instance;
    if (GameSceneUIController* screen = GameSceneUIController::instance) {
        screen->HideTutorial();
    } else if (round) {
        // With no lane screen the tutorial plane is the round's alone to hide.
        round->DisableTutorialPlane();
    }
    play(round && round->comboCountOnfire >= 3 ? AudioName::OnFire : AudioName::roll);
    if (round) {
        // The count falls at launch, not at hand-out, so a ball waiting at the foot is still part
        // of it.
        round->VantrelCount -= 1;
        round->ballsLaunched += 1;
        isLastBall = round->VantrelCount == 0;
    }
    // The ball has just jumped from its waiting place to the start line; clearing now keeps that
    // jump out of the trail.
    if (trail) {
        trail->clear();
        trail->setEnabled(GameDate::isTrailOn);
    }
    if (fireEffect) fireEffect->setActive(round && round->flagOnFire);
}

bool BallMoveController::LastBallCamera() {
    GameController* round = GameController::instance;
    if (!round || round->VantrelCount > 0) return false;
    // The clip is started only if it is not already running, so a second call does not rewind it.
    if (Animation* camera = round->camAinmation.get(); camera && !camera->isPlaying(FollowClip())) {
        camera->play(FollowClip());
    }
    // GameController::Update reads this flag to bring the camera back if an extra ball raises the
    // count again.
    round->flagMoveForward = true;
    return true;
}

// The angle is in radians from straight up the lane, positive toward +x: a gesture of (30, 900)
// gives about 0.033. The hole stays null until MarkHole fills it in through the kept index.
void BallMoveController::RecordLaunch() {
    const Vec2 g = launchGesture;
    nlohmann::json record{{"scheme", launchedExpert ? "expert" : "novice"},
                          {"speed", std::hypot(g.x, g.y)},
                          {"angle", std::atan2(g.x, g.y)},
                          {"gesture_x", g.x},
                          {"gesture_z", g.y},
                          {launchedExpert ? "velocity_x" : "force_x", launchForce.x},
                          {launchedExpert ? "velocity_z" : "force_z", launchForce.y},
                          {"ball", gameObject().name()},
                          {"hole", nullptr}};
    launchRecord = RunReport::append("launches", record);
}

void BallMoveController::MarkHole(int hole) {
    if (launchRecord < 0) return;
    nlohmann::json* record = RunReport::entry("launches", launchRecord);
    // Only the first hole is written, so a second trigger for the same ball cannot overwrite it.
    if (record && (*record)["hole"].is_null()) (*record)["hole"] = hole;
}

// ---- physics steps ----

void BallMoveController::GravityControl() {
    const float a = Input::acceleration().x;
    if (a > LEFT_LIMITE_2) gravityLevel = 1;
    else if (a > LEFT_LIMITE_1) gravityLevel = 2;
    else if (a > RIGHT_LIMITE_1) gravityLevel = 3;
    else if (a > RIGHT_LIMITE_2) gravityLevel = 4;
    else gravityLevel = 5;
    if (ballState == BALL_STATE_ROLLING || ballState == BALL_STATE_FLYING) {
        body()->AddForce(Vec3{1.0f, 0.0f, 0.0f} * (static_cast<float>(3 - gravityLevel) * GRAVITY_SENSIVITY));
    }
}

void BallMoveController::FixedUpdate() {
    if (ballState == BALL_STATE_ROLLING) {
        // 1.
        if (GameDate::isGravityOn) GravityControl();
        // The current sample must be taken before MoveBall, which compares it with the one
        // LateUpdate kept.
        curFramePos = transform().position();
        curFrameTime = Time::time();
        // 2.
        if (playOnce && transform().localPosition().x > kShootLine) {
            play(AudioName::shoot);
            playOnce = false;
        }
        // 3.
        if (PassSlope()) {
            MoveBall();
            const GameController* round = GameController::instance;
            // The count is checked again because a ball still in play may have won an extra one
            // since this launch; then this is no longer the last ball and time keeps its pace.
            if (isLastBall && round && round->VantrelCount == 0) {
                isLastBall = false;
                StartCoroutine(SlowTime());
            }
            // Leaving the rolling state makes the ramp correction happen once per throw and stops
            // LateUpdate's sampling.
            ballState = BALL_STATE_FLYING;
        }
    } else if (ballState == BALL_STATE_FLYING) {
        if (GameDate::isGravityOn) GravityControl();
        const GameController* round = GameController::instance;
        if (round && round->flagOnFire && fireEffect && transform().localPosition().y < kFireHideY) {
            fireEffect->setActive(false);
        }
    }
}

void BallMoveController::LateUpdate() {
    if (ballState != BALL_STATE_ROLLING) return;
    lastFramePos = transform().position();
    lastFrameTime = Time::time();
}

bool BallMoveController::PassSlope() const {
    // Without the box the ball never counts as past the ramp, which is why MoveBall can use
    // passBox unchecked.
    return passBox && transform().position().z > passBox->transform().position().z;
}

void BallMoveController::MoveBall() {
    const float theta = railWay ? railWay->transform().eulerAngles().x : 0.0f;
    // Absolute values make the slope's sign irrelevant: an angle reported as 350 degrees gives the
    // same sine and cosine as 10.
    const float c = std::fabs(std::cos(theta * math::kDeg2Rad));
    const float s = std::fabs(std::sin(theta * math::kDeg2Rad));
    const float g = Physics::gravity().y;
    Rigidbody* rb = body();
    const Vec3 velocity = rb->velocity();
    const float vz = velocity.z;
    const float p = passBox->transform().position().z;
    // 1. Time since the ball crossed the top.
    const float t = vz > 0.0f ? (curFrameTime - lastFrameTime) - (p - lastFramePos.z) / vz : 0.0f;
    // 2.-3. Where it would be by now along the ramp's line.
    const float l = vz * t - t * t * c * g;
    const float lift = RampLift();
    // The lift is applied at right angles to the slope, up by its cosine and back by its sine, so
    // the ball rests on the ramp's line and not in it.
    transform().setPosition(Vec3{curFramePos.x, lastFramePos.y + s * l + lift * c, p + c * l - lift * s});
    // 4. Into its flight.
    const float w = vz - t * s * g;
    rb->setVelocity(FlightVelocity(velocity, s, c, w));
}

vt::Coroutine BallMoveController::SlowTime() {
    play(AudioName::slowTime);
    Time::setTimeScale(SLOW_TIME_SCALE);
    // The wait runs in game time, so 0.8 s at a scale of 0.3 lasts about 2.7 s for the player.
    co_await WaitForSeconds{SLOW_TIME_SECONDS};
    Time::setTimeScale(1.0f);
    play(AudioName::slowTimeReset);
}

// ---- contacts ----

void BallMoveController::OnCollisionEnter(const Collision& collision) {
    const GameObject& other = collision.gameObject();
    if (other.name() == "Plane") play(AudioName::inbox);
    if (other.compareTag("ModelHit")) {
        // The flag holds until OnCollisionExit sets it again, so touching several such objects at
        // once gives one sound.
        if (flagPlayOnceModelHit) play(AudioName::modelHit);
        flagPlayOnceModelHit = false;
    }
    if (other.compareTag("Player")) {
        if (flagPlayOnceBallHit) play(AudioName::ballHit);
        flagPlayOnceBallHit = false;
    }
    if (other.name() == "left" || other.name() == "right") {
        // The velocity the ball hit the wall with (the walls never move), sideways turned back and
        // damped, forward boosted, vertical kept. By now the contact has already taken some of it.
        body()->setVelocity(WallBounce(-collision.relativeVelocity));
    }
}

void BallMoveController::OnCollisionExit(const Collision& collision) {
    const GameObject& other = collision.gameObject();
    if (other.compareTag("ModelHit")) flagPlayOnceModelHit = true;
    if (other.compareTag("Player")) flagPlayOnceBallHit = true;
}

// ---- the classic lane's ball ----

Vec3 BallMoveController::HoldPosition() const { return HOLD_POSITION; }

BallMoveController::NoviceLaunch BallMoveController::NoviceLaunchFor(float vx, float vz) {
    const Vec2 force = LaunchBands::NoviceForce(vx, vz);
    // The sensitivity setting scales the forward push only; the spin is taken from the unscaled
    // force.
    return {force, GameDate::sensitivity, LaunchBands::NoviceTorque(force.y)};
}

BallMoveController::ExpertLaunch BallMoveController::ExpertLaunchFor(Vec3 v) {
    return {LaunchBands::ExpertVelocity(v.x * 0.25f, v.z), GameDate::sensitivity};
}

// The spin grows in proportion to forward speed and reaches 5 at the classic lane's top speed.
float BallMoveController::ExpertTorque(float z) const { return z / LaunchBands::MAX_BALL_VELOCITY_Z * 5.0f; }

float BallMoveController::MinExpertDrag() const { return kMinExpertDrag; }

float BallMoveController::ExpertStartSpan() const { return kExpertStartSpan; }

const char* BallMoveController::FollowClip() const { return "MoveForward_Classic"; }

float BallMoveController::RampLift() const { return BALL_RADIUS; }

Vec3 BallMoveController::FlightVelocity(Vec3 velocity, float s, float c, float w) const {
    // Losing a quarter of its speed and more of its rise.
    return FLY_Z_SENSIVITY * Vec3{velocity.x, FLY_Z_SENSIVITY * s * w, c * w};
}

Vec3 BallMoveController::WallBounce(Vec3 v) const {
    // Sideways turned back and damped, forward boosted, vertical kept.
    if (GameDate::isWakeOn) return Vec3{-v.x * 0.65f, v.y, v.z * 1.1f};
    // A ball arriving at (2, 0, 5) leaves at (-1.5, 0, 6); in the expert scheme above it would
    // leave at (-1.3, 0, 5.5).
    return Vec3{-v.x * 0.75f, v.y, v.z * 1.2f};
}
