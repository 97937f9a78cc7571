#pragma once
// The bridge game of "Scene_RollerMode": the ball stands on a box; the player presses and holds to
// grow a bridge toward the next box and releases to lay it down. A bridge that lands on the next box
// lets the ball roll across, graded by how close to the box's centre mark it ended, scored with a
// combo multiplier; the camera follows and a new box is placed further on. A bridge too short or too
// long drops the ball, and the screen offers a revive or ends the game. Every box passed makes the
// path harder: smaller boxes further apart, more of them sliding, a faster bridge.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/bridge/BallRotateDirection.h"
#include "game/bridge/BoxCenterFlagDirection.h"
#include "game/bridge/ScoreGetLevelInfo.h"

namespace vt {
class Camera;
class GameObject;
class Rigidbody;
}  // namespace vt
class BoxItem;

class GameRollerModeManager final : public vt::Behaviour {
public:
    static inline GameRollerModeManager* instance = nullptr;

    // ---- tuning ----
    static constexpr float kDefaultBoxScale = 0.7f;
    static constexpr float kStartHardLevel = 0.1f;
    static constexpr float kMaxHardLevel = 0.85f;
    static constexpr float kHardLevelStep = 0.03f;
    static constexpr float kStartBridgeRate = 0.6f;
    static constexpr float kMaxBridgeRate = 0.9f;
    static constexpr float kStartMoveChance = 0.4f;
    static constexpr float kMaxMoveChance = 0.8f;
    static constexpr float kMaxBridgeLength = 4.0f;
    static constexpr float kTutorialBridgeLength = 2.17f;
    static constexpr float kPastTheEnd = 0.19f;
    static constexpr float kFallImpulse = 20.0f;
    static constexpr float kFallWait = 1.0f;
    static constexpr float kCameraFollowSeconds = 0.2f;
    static constexpr vt::Vec3 kCameraStart{0.0f, 4.0f, -7.0f};
    static constexpr float kCameraPitch = 35.0f;
    static constexpr float kCameraBehindBall = 2.8f;
    static constexpr vt::Vec3 kFirstBox{-1.3f, 0.0f, -4.2f};
    static constexpr vt::Vec3 kTutorialSecondBox{0.5f, 0.0f, -2.4f};
    // The combo multiplier in whole hundredths, so points are exact.
    static constexpr int kPercentStart = 100;
    static constexpr int kPercentGreat = 4;
    static constexpr int kPercentExcellent = 10;

    // ---- scene ----
    vt::Ref<vt::Camera> _mainCam;
    vt::Ref<vt::Camera> _uiCam;
    vt::Ref<vt::GameObject> _ball;
    vt::Ref<vt::GameObject> _ballPro;
    vt::Ref<vt::GameObject> _currentBall;
    vt::Ref<vt::Rigidbody> _ballRig;

    // ---- the step under way ----
    BoxCenterFlagDirection _initDir = BoxCenterFlagDirection::RightDirection;
    bool _whetherCanChangeBridgeLength = false;
    // Set and cleared by the screen (pause, revive dialog, game over): nothing here runs meanwhile.
    bool _isPause = false;
    // Toggled by the screen's hint button: the next press shows the hint bar and spends a hint.
    bool _isUseHint = false;
    bool _flagTouchScreen = false;
    std::vector<vt::Ref<BoxItem>> currentBoxList;
    vt::Ref<BoxItem> lastOne;
    int _bridgeTransIndex = 0;
    vt::Ref<BoxItem> _currentBridge;
    bool _isCanRotateBall = false;
    vt::Vec3 _ballTargetMovePos{0.0f};
    BallRotateDirection _rotateBallDir = BallRotateDirection::Right;

    // ---- score ----
    int _scoreGet = 0;
    int _scoreGetCurrentStep = 0;
    int _comboCount = 0;
    int goodBase = 10;
    int greatBase = 15;
    int excellentBase = 20;
    int scorePercentBase = kPercentStart;  // whole hundredths: 100 is x1
    int _stepHasPassed = 0;

    // ---- difficulty ----
    float _hardLevelSensityBase = kStartHardLevel;
    float _bridgeIncreaseRate = kStartBridgeRate;
    float _moveSensityBase = kStartMoveChance;
    float _defaultBoxScale = kDefaultBoxScale;  // kept from game to game while the scene lives

    bool _flagShowTeach = false;
    bool isCanPass = false;
    float lengthErrorRange = 0.05f;
    ScoreGetLevelInfo _scoreGetLevelInfo = ScoreGetLevelInfo::Good;

    // ---- this game, for the run's report ----
    int revives = 0;
    std::array<int, 3> grades{0, 0, 0};  // by ScoreGetLevelInfo

    // ---- called by the screen ----
    void Reset();
    void ReAlive();
    int GetScore() const { return _scoreGet; }
    int GetStepHasStep() const { return _scoreGetCurrentStep; }
    float GetBridgeIncreaseRate() const { return _bridgeIncreaseRate; }
    // The game is over: adds it to the run's report with the tickets it paid.
    void ReportRound(int tickets) const;

    // ---- called by the boxes ----
    // The laid-down bridge has settled.
    void ShakeTheNextBox();

    // The box the ball stands on and the one it goes to next (nullptr when there is none).
    BoxItem* CurrentBox() const;
    BoxItem* NextBox() const;
    // The ball has fallen and the game waits for the screen's answer.
    bool HasFallen() const { return fallen_; }
    // The last bridge was judged too short or too long: the ball is on its way off (or has fallen)
    // and nothing but the fall's dialog may act until a revive or a new game.
    bool FallBegun() const { return falling_ || fallen_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void EnableBridge();
    void InitBoxInDirection();
    void DespawnTheZeroBox();
    void WhetherShowHint();
    void JudgeWhetherCanPassToTheNextBox();
    void ChangeScoreInfo();
    void ChangeStepHasPassed();
    void ArriveAtTheNextBox();
    void ArriveAtTheBridgeEnd();
    void RollTheBall();
    void PlaceTheBall(vt::Vec3 at);
    bool FingerHeld() const;
    vt::GameObject* rootTagged(std::string_view tag) const;
    vt::Camera* OverlayCamera();
    vt::Coroutine BallPassFailed();
    void ShowWhetherReALive();

    bool resetOnce_ = false;
    bool fallen_ = false;
    bool falling_ = false;
    int pressFinger_ = 0;
    // The press that grows the bridge is Space or a pad's A held, not a finger.
    static constexpr int kKeyPress = -2;
    vt::Tween ballMove_;
    vt::Tween cameraMove_;
};
