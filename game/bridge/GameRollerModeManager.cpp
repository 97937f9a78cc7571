/*
 * Runs a round of the bridge game: it lays boxes along a zigzag path, grows a bridge while a press
 * is held, judges the length on release and rolls the ball on or off the end. Control passes from
 * Update to the judgement, then through tween completions to the arrival handlers, which either
 * open the next jump or start the fall and its dialog. The box list and the index of the box under
 * the ball are shared by nearly every step, and the index has to move together with the list.
 * Reset starts a new game, while ReAlive repeats the failed jump with the score kept.
 */
#include "game/bridge/GameRollerModeManager.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIRoot.h"
#include "game/bridge/BoxItem.h"
#include "game/bridge/BoxItemPoolManager.h"
#include "game/bridge/RollerModeScreen.h"
#include "game/bridge/ScoreGetPoolManager.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/MyMathTools.h"

using namespace vt;

namespace {

// Each ground component of a unit diagonal. With it bridgeDirection has length 1, so multiplying
// by a bridge length gives a true distance.
constexpr float kSqrtHalf = 0.70710678f;
// Checked after a box is added, so the list holds six for a moment before the oldest is taken off.
constexpr int kMaxBoxes = 5;

void play(AudioName name) {
    if (AudioController::instance) AudioController::instance->playClip(name);
}

RollerModeScreen* screen() { return RollerModeScreen::instance(); }

// Boxes stand at y = 0 of the path; only their place on the ground counts.
Vec3 ground(const BoxItem& box) {
    const Vec3 p = box.transform().localPosition();
    return Vec3{p.x, 0.0f, p.z};
}

// The top's extent along the box's own bridge. A left box bridges along (+1, 0, +1), which is the
// slab's z; a right box uses x.
float departureLength(const BoxItem& box) {
    const Vec3 top = box.GetTopScale();
    return box.GetDirInfo() == BoxCenterFlagDirection::LeftDirection ? top.z : top.x;
}

// The top's extent along the bridge that arrives at this box. Sides alternate, so the arriving
// bridge runs across the box's own direction and the axes are swapped compared with
// departureLength.
float approachLength(const BoxItem& box) {
    const Vec3 top = box.GetTopScale();
    return box.GetDirInfo() == BoxCenterFlagDirection::LeftDirection ? top.x : top.z;
}

// Where a box's own bridge points.
Vec3 bridgeDirection(const BoxItem& box) {
    return box.GetDirInfo() == BoxCenterFlagDirection::LeftDirection ? Vec3{kSqrtHalf, 0.0f, kSqrtHalf}
                                                                     : Vec3{-kSqrtHalf, 0.0f, kSqrtHalf};
}

}  // namespace

// ---- creation ----

GameObject* GameRollerModeManager::rootTagged(std::string_view tag) const {
    // Active roots of this object's own scene are tried first. The wider search is only the
    // fallback, since it may return a tagged object that belongs elsewhere.
    if (const Scene* scene = gameObject().scene()) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            GameObject* root = scene->root(i);
            if (root && root->activeInHierarchy() && root->compareTag(tag)) return root;
        }
    }
    return GameObject::findWithTag(tag);
}

void GameRollerModeManager::Awake() {
    // 1.
    instance = this;
    // This scene's own camera and balls: the long-lived pools may hold tagged balls of other modes.
    if (GameObject* camera = rootTagged("MainCamera")) _mainCam = camera->getComponent<Camera>();
    _ball = rootTagged("Player");
    if (const Scene* scene = gameObject().scene()) _ballPro = scene->findRoot("BallPro");
    if (!_ballPro) _ballPro = GameObject::find("BallPro");
    if (!_mainCam) Log::error("GameRollerModeManager: the scene has no main camera");
    // 2. Skins 26 to 28 roll the second ball model.
    const int skin = GameDate::ballTexture;
    // Skin 27 picks the second model if the scene has one; without it the ordinary ball is used
    // whatever the skin.
    const bool pro = skin >= 26 && skin <= 28 && _ballPro;
    _currentBall = pro ? _ballPro : _ball;
    // The unused model is switched off, so only one ball is visible and simulated.
    if (GameObject* other = (pro ? _ball : _ballPro).get()) other->setActive(false);
    if (GameObject* ball = _currentBall.get()) {
        ball->setActive(true);
        _ballRig = ball->getComponent<Rigidbody>();
    } else {
        Log::error("GameRollerModeManager: the scene has no ball");
    }
}

void GameRollerModeManager::OnEnable() {
    // 3. Once, when first enabled.
    if (resetOnce_) return;
    // The flag outlives a disable, so hiding and showing this object does not restart a round in
    // progress.
    resetOnce_ = true;
    if (RollerModeScreen* s = screen()) _uiCam = s->GetUICam();
    Reset();
}

void GameRollerModeManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Camera* GameRollerModeManager::OverlayCamera() {
    if (!_uiCam) {
        // The camera is looked up again on each call until one is found, because the screen may
        // not have existed when this object was first enabled.
        if (RollerModeScreen* s = screen()) _uiCam = s->GetUICam();
    }
    if (!_uiCam && ScoreGetPoolManager::instance) {
        // With no screen, the overlay the pop-ups live in.
        if (auto* root = ScoreGetPoolManager::instance->gameObject().getComponentInParent<UIRoot>()) _uiCam = root->camera();
    }
    return _uiCam.get();
}

// ---- a new game ----

void GameRollerModeManager::Reset() {
    // Tweens and coroutines of the old round go first. A ball or camera move left running would
    // finish later and advance the new path, and a waiting fall would open its dialog over the new
    // game.
    ballMove_.kill();
    cameraMove_.kill();
    StopAllCoroutines();
    fallen_ = falling_ = false;
    // 1.
    _stepHasPassed = 0;
    _isUseHint = false;
    _scoreGet = 0;
    _scoreGetCurrentStep = 0;
    goodBase = 10;
    greatBase = 15;
    excellentBase = 20;
    scorePercentBase = kPercentStart;
    _comboCount = 0;
    revives = 0;
    grades = {0, 0, 0};
    _flagTouchScreen = false;
    isCanPass = false;
    // 2.
    if (ScoreGetPoolManager::instance) ScoreGetPoolManager::instance->retry();
    if (RollerModeScreen* s = screen()) s->Reset();
    if (BoxItemPoolManager::instance) BoxItemPoolManager::instance->retry();
    // The boxes have just gone back to the pool, so the list, the last box and the current bridge
    // must all let go of them before the new path is laid.
    currentBoxList.clear();
    lastOne.reset();
    _currentBridge.reset();
    // 3.
    if (Rigidbody* body = _ballRig.get()) {
        // After a fall the ball is still under physics. Without gravity off and both velocities
        // cleared it would drift away from the first box.
        body->useGravity = false;
        body->setVelocity(Vec3{0.0f});
        body->setAngularVelocity(Vec3{0.0f});
    }
    _isCanRotateBall = false;
    _rotateBallDir = BallRotateDirection::Right;
    // 4.
    if (Camera* camera = _mainCam.get()) {
        camera->transform().setPosition(kCameraStart);
        camera->transform().setEulerAngles(Vec3{kCameraPitch, 0.0f, 0.0f});
    }
    // 5. The box size the last game reached carries over.
    _hardLevelSensityBase = kStartHardLevel;
    _bridgeIncreaseRate = kStartBridgeRate;
    _moveSensityBase = kStartMoveChance;
    // 6.
    BoxItemPoolManager* boxes = BoxItemPoolManager::instance;
    if (!boxes) {
        Log::error("GameRollerModeManager: no box pool to build the path from");
        return;
    }
    // The first box is a left one, so its bridge points along (+1, 0, +1) and the box after it has
    // to be a right one.
    if (BoxItem* first = boxes->InitBox(kFirstBox, Vec3{0.0f}, false, 0.0f, true, _defaultBoxScale,
                                        BoxCenterFlagDirection::LeftDirection)) {
        currentBoxList.emplace_back(first);
        lastOne = first;
    }
    _initDir = BoxCenterFlagDirection::RightDirection;
    // 7.
    _flagShowTeach = GameDate::firstStartGameVantrel;
    // The first game gets a fixed, still second box, so the tutorial's bridge length fits it.
    // Later games draw the second box at random like the rest.
    if (_flagShowTeach) {
        if (RollerModeScreen* s = screen()) s->ShowFirstGameTutorialStep1();
        if (BoxItem* second = boxes->InitBox(kTutorialSecondBox, Vec3{0.0f}, false, 0.0f, false, _defaultBoxScale,
                                             BoxCenterFlagDirection::RightDirection)) {
            currentBoxList.emplace_back(second);
            lastOne = second;
        }
        // The tutorial box was placed by hand, so the side for the following box is turned here;
        // InitBoxInDirection turns it itself.
        _initDir = BoxCenterFlagDirection::LeftDirection;
    } else {
        InitBoxInDirection();
    }
    // 8.
    _bridgeTransIndex = 0;
    // Needs the list filled and the index at 0, because it takes its bridge from CurrentBox.
    EnableBridge();
    if (BoxItem* first = CurrentBox()) PlaceTheBall(ground(*first));
}

void GameRollerModeManager::PlaceTheBall(Vec3 at) {
    GameObject* ball = _currentBall.get();
    if (!ball) return;
    ball->transform().setPosition(at);
}

BoxItem* GameRollerModeManager::CurrentBox() const {
    // The index can lie outside the list, for instance while the list is empty, so callers must be
    // ready for nullptr.
    if (_bridgeTransIndex < 0 || _bridgeTransIndex >= static_cast<int>(currentBoxList.size())) return nullptr;
    return currentBoxList[static_cast<std::size_t>(_bridgeTransIndex)].get();
}

BoxItem* GameRollerModeManager::NextBox() const {
    const int next = _bridgeTransIndex + 1;
    if (next < 0 || next >= static_cast<int>(currentBoxList.size())) return nullptr;
    return currentBoxList[static_cast<std::size_t>(next)].get();
}

void GameRollerModeManager::EnableBridge() {
    _currentBridge = CurrentBox();
    if (BoxItem* box = _currentBridge.get()) box->EnableBridge();
    // Opens the input for one bridge. The release closes it again, so each box gets a single try
    // unless ReAlive reopens it.
    _whetherCanChangeBridgeLength = true;
}

// ---- placing boxes ----

void GameRollerModeManager::InitBoxInDirection() {
    BoxItemPoolManager* boxes = BoxItemPoolManager::instance;
    const BoxItem* previous = lastOne.get();
    if (!boxes || !previous) return;
    // The hardness is used as a chance here: with 0.6, six boxes in ten are drawn narrow, 0.25 to
    // 0.35 along the approach. The others range from 0.35 up to the current default size.
    const float h = _hardLevelSensityBase;
    // The farthest offset from the centre line grows in a straight line with hardness: 1.0 at h =
    // 0.25 and 1.3 at h = 0.85.
    const float reach = 1.3f + (0.85f - h) * (-0.3f) / 0.6f;
    const Vec3 p = previous->transform().localPosition();
    const bool right = _initDir == BoxCenterFlagDirection::RightDirection;
    // 1.
    const float approach = MyMathTools::isProbalilityTrue(h) ? MyMathTools::RandomValue(0.25f, 0.35f)
                                                             : MyMathTools::RandomValue(0.35f, _defaultBoxScale);
    // 2.
    const bool slides = MyMathTools::isProbalilityTrue(_moveSensityBase);
    // 3.-4. On the diagonal through the previous box, `a` off the centre line.
    const float a = right ? MyMathTools::RandomValue(0.5f, reach) : -MyMathTools::RandomValue(-reach, -0.5f);
    // Moves x and z by equal amounts from the previous box, so the new one lies exactly on its
    // bridge line wherever it slides. From (-0.6, 0, 4), an offset of 0.8 to the right gives (0.8,
    // 0, 5.4), a step of 1.4 on both axes.
    auto placeAt = [&](float offset) {
        return right ? Vec3{offset, p.y, p.z + offset - p.x} : Vec3{-offset, p.y, p.z + offset + p.x};
    };
    const Vec3 start = placeAt(a);
    // 5.
    Vec3 end{0.0f};
    float legSeconds = 0.0f;
    if (slides) {
        float b = 0.0f;
        // The slide's other end keeps some 0.2 away from the start, or the movement would hardly
        // show. With a reach of 1.2, a start at 0.6 slides outwards to 0.8..1.2, one at 1.1 slides
        // inwards to 0.5..0.9, and one at 0.8 takes either way at even odds.
        if (a - 0.2f <= 0.5f) {
            b = MyMathTools::RandomValue(a + 0.2f, reach);
        } else if (a + 0.2f >= reach) {
            b = MyMathTools::RandomValue(0.5f, a - 0.2f);
        } else if (MyMathTools::isProbalilityTrue(0.5f)) {
            b = MyMathTools::RandomValue(a + 0.2f, reach);
        } else {
            b = MyMathTools::RandomValue(0.5f, a - 0.2f);
        }
        end = placeAt(b);
        const float distance = glm::length(end - start);
        // The time grows with the distance, so long slides are no faster than short ones on
        // average. Hardness shortens it: at h = 0.5 a slide of 0.5 units takes about 3.4 to 6.1
        // seconds.
        legSeconds = distance * MyMathTools::RandomValue(30.0f - 10.0f * h, 50.0f - 10.0f * h) / 3.677f;
    }
    // 6.
    if (BoxItem* box = boxes->InitBox(start, end, slides, legSeconds, !right, approach, _initDir)) {
        // The new box becomes both the end of the list and the point the following box is measured
        // from.
        currentBoxList.emplace_back(box);
        lastOne = box;
    }
    _initDir = right ? BoxCenterFlagDirection::LeftDirection : BoxCenterFlagDirection::RightDirection;
    // 7.
    if (static_cast<int>(currentBoxList.size()) > kMaxBoxes) DespawnTheZeroBox();
}

void GameRollerModeManager::DespawnTheZeroBox() {
    if (currentBoxList.empty()) return;
    BoxItem* oldest = currentBoxList.front().get();
    // The box goes back to the pool while the list still holds it; erasing first would lose the
    // reference needed to return it.
    if (BoxItemPoolManager::instance) BoxItemPoolManager::instance->DespawnBoxItem(oldest);
    currentBoxList.erase(currentBoxList.begin());
    // Every remaining box moved one place down, so the index follows to keep naming the same box.
    // In a long game it goes from 3 to 2 here, and the arrival then raises it to 3 again, with the
    // next box at 4.
    _bridgeTransIndex -= 1;
}

// ---- each frame ----

bool GameRollerModeManager::FingerHeld() const {
    // Key and pad presses have no touch to look up, so their reserved id is answered from the
    // button state.
    if (pressFinger_ == kKeyPress) return Input::getKey(Key::Space) || Input::getPadButton(PadButton::A);
    for (const Touch& t : Input::touches()) {
        if (t.fingerId != pressFinger_) continue;
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    }
    // A touch that has disappeared from the list counts as released; otherwise a lost Ended event
    // would leave the bridge growing.
    return false;
}

void GameRollerModeManager::Update() {
    if (_isPause) return;
    // 1.
    if (_whetherCanChangeBridgeLength) {
        // 1.1 A new press anywhere but on the overlay's controls.
        if (!_flagTouchScreen && Input::touchCount() > 0) {
            const Touch& touch = Input::getTouch(0);
            if (touch.phase == TouchPhase::Began && !UI::pressStartedOnUI(touch.fingerId)) {
                _flagTouchScreen = true;
                // The finger's id is kept because its place in the touch list may change when
                // other fingers come and go.
                pressFinger_ = touch.fingerId;
                WhetherShowHint();
                if (_flagShowTeach) {
                    if (RollerModeScreen* s = screen()) s->ShowFirstGameTutorialStep2();
                }
            }
        }
        // Space or a pad's A, held, grow the bridge as a finger does (while no window takes the keys).
        const bool keyDown = Input::getKeyDown(Key::Space) || Input::getPadButtonDown(PadButton::A);
        // The press flag is tested again, so a touch accepted earlier in this same frame keeps the
        // bridge and the key is ignored.
        if (!_flagTouchScreen && keyDown && !UI::system().focus().enabled) {
            _flagTouchScreen = true;
            pressFinger_ = kKeyPress;
            WhetherShowHint();
            if (_flagShowTeach) {
                if (RollerModeScreen* s = screen()) s->ShowFirstGameTutorialStep2();
            }
        }
        if (_flagTouchScreen) {
            BoxItem* bridge = _currentBridge.get();
            if (FingerHeld()) {
                // 1.2 The bridge grows only under a finger.
                const float length = bridge ? bridge->GetBridgeLength() : 0.0f;
                if (_flagShowTeach) {
                    // The length is checked before the growth is added, so the bridge may end up
                    // to one frame's growth past the limit. From then on the third tutorial step
                    // is shown each frame until the release.
                    if (length <= kTutorialBridgeLength) {
                        if (bridge) bridge->ChangeBridgeLength(_bridgeIncreaseRate * Time::deltaTime());
                        if (RollerModeScreen* s = screen()) s->ShowFirstGameDecreaseCircle();
                    } else if (RollerModeScreen* s = screen()) {
                        s->ShowFirstGameTutorialStep3();
                    }
                } else if (length <= kMaxBridgeLength && bridge) {
                    bridge->ChangeBridgeLength(_bridgeIncreaseRate * Time::deltaTime());
                }
            } else {
                // 1.3 Released: also a release missed while paused, or a touch the system took away.
                if (BoxItem* next = NextBox()) next->StopMoveTweener();
                JudgeWhetherCanPassToTheNextBox();
                if (bridge) bridge->PutTheBridgeDown();
                if (_flagShowTeach) {
                    if (RollerModeScreen* s = screen()) s->HideFirstGameTutorial();
                    _flagShowTeach = false;
                }
                _flagTouchScreen = false;
                // Closed until the ball has arrived and the camera has followed, or until the
                // player continues after a fall, so presses during the roll do nothing.
                _whetherCanChangeBridgeLength = false;
            }
        }
    }
    // 2.
    if (_isCanRotateBall) RollTheBall();
}

void GameRollerModeManager::RollTheBall() {
    GameObject* ball = _currentBall.get();
    if (!ball) return;
    Transform& t = ball->transform();
    const Vec3 d = _ballTargetMovePos - t.position();
    // The axis lies flat and at right angles to the roll. For travel along (+1, 0, +1) it is (1,
    // 0, -1), which turns the top of the ball forwards. The turn below is 5 degrees per unit of z
    // still to go and never under 0.5, so the ball slows as it nears its target.
    const Vec3 axis = _rotateBallDir == BallRotateDirection::Right ? Vec3{1.0f, 0.0f, -1.0f} : Vec3{1.0f, 0.0f, 1.0f};
    // Per frame, as the ball has always turned.
    const float degrees = d.z < 0.1f ? 0.5f : 5.0f * d.z;
    t.setRotation(math::angleAxis(degrees, axis) * t.rotation());
}

void GameRollerModeManager::WhetherShowHint() {
    BoxItem* box = _currentBridge.get();
    // A hint is paid for when the press begins, not when it is chosen. With the flag off this call
    // only hides the bar, which is how ShakeTheNextBox uses it.
    if (_isUseHint) {
        if (box) box->EnableHint();
        GameDate::saveHintCount(std::max(0, GameDate::hintCount - 1));
        if (RollerModeScreen* s = screen()) s->InGame_RefreshHintCount();
    } else if (box) {
        box->DisableHint();
    }
}

// ---- the judgement ----

void GameRollerModeManager::JudgeWhetherCanPassToTheNextBox() {
    // 1.
    isCanPass = false;
    // The judgement takes the boxes where they stand now, so the caller has to stop the next box's
    // slide first. Otherwise the ball would roll to a place the box has already left.
    BoxItem* current = CurrentBox();
    BoxItem* next = NextBox();
    GameObject* ball = _currentBall.get();
    if (!current || !next || !ball) {
        Log::error("GameRollerModeManager: a release with no box to judge it against");
        return;
    }
    const float length = current->GetBridgeLength();
    const float departure = departureLength(*current);
    // The gap is the distance between centres less half of each top. With centres 2.0 apart, a
    // departure of 0.6 and an approach of 0.4 it is 1.5, so a bridge passes up to 1.9. Only the
    // near edge gets the extra lengthErrorRange.
    const float approach = approachLength(*next);
    const float mark = next->GetTopCenterFlagScale();
    // 2.
    _rotateBallDir = current->GetDirInfo() == BoxCenterFlagDirection::LeftDirection ? BallRotateDirection::Right
                                                                                    : BallRotateDirection::Left;
    // 3.
    const float gap = glm::length(ground(*next) - ground(*current)) - departure * 0.5f - approach * 0.5f;
    // 4.
    if (length + lengthErrorRange >= gap && length <= gap + approach) {
        // 5.
        isCanPass = true;
        // How far the bridge's end lies from the middle of the next top. With a gap of 1.5 and an
        // approach of 0.4, a length of 1.7 is dead centre and 1.8 is 0.1 off.
        const float fromCentre = std::abs((length - gap) - approach * 0.5f);
        // Excellent means ending on the mark. Great reaches halfway between the half mark and the
        // half top added together: with a mark of 0.1 and a top of 0.4 that is 0.05 for Excellent
        // and 0.125 for Great, so 0.1 off is Great.
        if (fromCentre <= mark * 0.5f) {
            _scoreGetLevelInfo = ScoreGetLevelInfo::Excellent;
            _comboCount += 1;
            // Raised before ChangeScoreInfo runs, so the jump that earns the bonus is already paid
            // at the higher percentage.
            scorePercentBase += kPercentExcellent;
        } else if (fromCentre <= (approach * 0.5f + mark * 0.5f) * 0.5f) {
            _scoreGetLevelInfo = ScoreGetLevelInfo::Great;
            _comboCount += 1;
            scorePercentBase += kPercentGreat;
        } else {
            _scoreGetLevelInfo = ScoreGetLevelInfo::Good;
            _comboCount = 0;
            scorePercentBase = kPercentStart;
        }
        grades[static_cast<std::size_t>(_scoreGetLevelInfo)] += 1;
        // 6.
        _isCanRotateBall = true;
        _ballTargetMovePos = ground(*next);
        // Half a second for each unit, so a roll of 2 units takes one second.
        const float seconds = glm::length(_ballTargetMovePos - ball->transform().position()) * 0.5f;
        ballMove_ = Tweens::move(ball->transform(), _ballTargetMovePos, seconds).setEase(Ease::OutQuad).onComplete([this] {
            ArriveAtTheNextBox();
        });
        if (RollerModeScreen* s = screen()) s->ShowComboInfo(_comboCount, scorePercentBase);
        // The points are settled at release. Only the pop-ups and the sound wait for
        // ShakeTheNextBox.
        ChangeScoreInfo();
        return;
    }
    // 7.
    falling_ = true;
    // Both a short and an overlong bridge end here, and either one ends the combo and puts the
    // percentage back to its start.
    _comboCount = 0;
    scorePercentBase = kPercentStart;
    if (RollerModeScreen* s = screen()) s->ShowComboInfo(0, kPercentStart);
    // From the box's centre to its edge, along the whole bridge and a little beyond, so that the
    // ball has left the bar when gravity takes over.
    _ballTargetMovePos = ground(*current) + (departure * 0.5f + length + kPastTheEnd) * bridgeDirection(*current);
    const float seconds = glm::length(_ballTargetMovePos - ball->transform().position()) * 0.5f;
    ballMove_ = Tweens::move(ball->transform(), _ballTargetMovePos, seconds).setEase(Ease::OutQuad).onComplete([this] {
        ArriveAtTheBridgeEnd();
    });
    _isCanRotateBall = true;
}

void GameRollerModeManager::ArriveAtTheNextBox() {
    GameObject* ball = _currentBall.get();
    Camera* camera = _mainCam.get();
    // The order matters. Adding a box may shift the index down, so the step forward comes after
    // it, and EnableBridge then reads the new current box. The difficulty rises last, so it first
    // affects the box made at the next arrival.
    auto follow = [this] {
        InitBoxInDirection();
        _bridgeTransIndex += 1;
        EnableBridge();
        ChangeStepHasPassed();
        _isCanRotateBall = false;
    };
    // With no camera to move, the path goes on at once instead of waiting for a tween that would
    // never finish.
    if (!ball || !camera) {
        follow();
        return;
    }
    // The camera stays over the centre line and follows in z only, so the zigzag does not swing
    // the view from side to side.
    const Vec3 to{0.0f, kCameraStart.y, ball->transform().position().z - kCameraBehindBall};
    cameraMove_ = Tweens::move(camera->transform(), to, kCameraFollowSeconds).setEase(Ease::OutQuad).onComplete(follow);
}

void GameRollerModeManager::ArriveAtTheBridgeEnd() {
    if (BoxItem* current = CurrentBox()) current->ChangeTheBridgeFall();
    // From here physics moves the ball. The roll tween has finished, so the two do not fight over
    // its position.
    if (Rigidbody* body = _ballRig.get()) {
        body->useGravity = true;
        body->AddForce(Vec3{0.0f, -kFallImpulse, 0.0f}, ForceMode::Impulse);
    }
    _isCanRotateBall = false;
    fallen_ = true;
    // Run as a coroutine so that Reset or ReAlive can cancel the dialog during the wait.
    StartCoroutine(BallPassFailed());
}

Coroutine GameRollerModeManager::BallPassFailed() {
    play(AudioName::RollerFallDown);
    co_await WaitForSeconds{kFallWait};
    ShowWhetherReALive();
}

void GameRollerModeManager::ShowWhetherReALive() {
    if (RollerModeScreen* s = screen()) s->ShowReAliveDialoge();
}

void GameRollerModeManager::ChangeScoreInfo() {
    const int base = _scoreGetLevelInfo == ScoreGetLevelInfo::Excellent ? excellentBase
                     : _scoreGetLevelInfo == ScoreGetLevelInfo::Great   ? greatBase
                                                                         : goodBase;
    // The count of passed boxes adds to the base, and this jump is not in it yet because the count
    // rises only on arrival. An Excellent at 110 percent after 7 boxes gives 110 * (20 + 7) / 100
    // = 29, the fraction dropped.
    const int points = scorePercentBase * (base + _stepHasPassed) / 100;
    _scoreGetCurrentStep = points;
    _scoreGet += points;
    if (RollerModeScreen* s = screen()) s->UpdateScoreGet();
}

void GameRollerModeManager::ShakeTheNextBox() {
    // 1.
    _isUseHint = false;
    // The hint flag has just been cleared, so this hides the bar without charging another hint.
    WhetherShowHint();
    if (RollerModeScreen* s = screen()) s->InGame_HintClose();
    // 2.
    if (!isCanPass) return;
    // This is the box the ball lands on only until the arrival moves the index on, so the call has
    // to come before the camera has finished following.
    BoxItem* next = NextBox();
    if (!next) return;
    next->ShakeSelf();
    Camera* main = _mainCam.get();
    Camera* overlay = OverlayCamera();
    if (main && overlay) {
        // The two cameras see different worlds, so the point goes through screen pixels: the main
        // camera projects the box and the overlay camera turns the same pixel into a place among
        // its pop-ups.
        const Vec3 onScreen = main->worldToScreenPoint(ground(*next));
        const Vec3 inOverlay = overlay->screenToWorldPoint(Vec3{onScreen.x, onScreen.y, overlay->nearClipPlane});
        if (ScoreGetPoolManager::instance) {
            ScoreGetPoolManager::instance->InitScoreGetLevelInfo(inOverlay, _scoreGetCurrentStep);
        }
        if (RollerModeScreen* s = screen()) s->ShowScoreGetLevel(_scoreGetLevelInfo, inOverlay);
    }
    play(_scoreGetLevelInfo == ScoreGetLevelInfo::Good    ? AudioName::RollerWood
         : _scoreGetLevelInfo == ScoreGetLevelInfo::Great ? AudioName::RollerGreat
                                                          : AudioName::RollerExcellent);
}

// Counts the passed box and makes the path harder. Every box raises the chance of small tops,
// while the bridge's growth and the chance of sliding boxes rise only at 10, 20, 30 and so on. The
// default size drawn here is the upper limit for wide tops and also the size of the first box in
// the next game.
void GameRollerModeManager::ChangeStepHasPassed() {
    // 1.
    _stepHasPassed += 1;
    // 2.
    _hardLevelSensityBase = _hardLevelSensityBase < kMaxHardLevel ? _hardLevelSensityBase + kHardLevelStep : kMaxHardLevel;
    // 3.
    _defaultBoxScale = MyMathTools::isProbalilityTrue(_hardLevelSensityBase) ? MyMathTools::RandomValue(0.45f, 0.55f)
                                                                             : MyMathTools::RandomValue(0.55f, 0.7f);
    // 4.
    if (_stepHasPassed % 10 == 0) {
        _bridgeIncreaseRate = _bridgeIncreaseRate < kMaxBridgeRate ? _bridgeIncreaseRate + 0.05f : kMaxBridgeRate;
        _moveSensityBase = _moveSensityBase < kMaxMoveChance ? _moveSensityBase + 0.1f : kMaxMoveChance;
    }
}

// ---- after a fall ----

void GameRollerModeManager::ReAlive() {
    // Goes back to the start of the failed jump. The index, score, passed boxes and difficulty are
    // untouched, and the combo was already cleared at the release.
    ballMove_.kill();
    StopAllCoroutines();
    fallen_ = falling_ = false;
    revives += 1;
    if (Rigidbody* body = _ballRig.get()) {
        // Must be undone before the ball is put back, or it would go on falling from the box.
        body->useGravity = false;
        body->setVelocity(Vec3{0.0f});
        body->setAngularVelocity(Vec3{0.0f});
    }
    _isCanRotateBall = false;
    BoxItem* current = CurrentBox();
    if (current) {
        PlaceTheBall(ground(*current));
        current->ReSetBridgeInfo();
    }
    // The release stopped this box's slide, so it is set moving again for the new try.
    if (BoxItem* next = NextBox()) next->RePlayMoveTweener();
    _flagTouchScreen = false;
    _whetherCanChangeBridgeLength = true;
}

void GameRollerModeManager::ReportRound(int tickets) const {
    // The grades array is indexed by the level's enum value, so the names here must keep to the
    // enum's order.
    RunReport::append("rounds", nlohmann::json{{"mode", "bridge"},
                                               {"boxes", _stepHasPassed},
                                               {"score", _scoreGet},
                                               {"tickets", tickets},
                                               {"revives", revives},
                                               {"grades", {{"good", grades[0]}, {"great", grades[1]}, {"excellent", grades[2]}}}});
}
