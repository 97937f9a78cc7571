#pragma once
// One box of the bridge path: its top slab (the footprint the rules measure), the centre mark, the
// bridge bar standing on the edge that faces the next box (it grows while the player holds, lies down
// on release and tips over when the ball falls), the flat hint bar that previews where the bridge will
// reach, and the slide back and forth along the path.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/bridge/BoxCenterFlagDirection.h"

namespace vt {
class GameObject;
class Material;
class Transform;
}  // namespace vt

class BoxItem final : public vt::Behaviour {
public:
    // The bridge's length once laid down, for each unit of its length scale.
    static constexpr float kLaidDownStretch = 1.25f;
    // Where bar and hint bar stand, above the box's container.
    static constexpr float kBridgeHeight = 1.82f;
    static constexpr vt::Vec3 kFreshBridgeScale{0.3f, 0.4f, 0.01f};
    static constexpr vt::Vec3 kFreshHintScale{0.3f, 0.1f, 0.01f};
    static constexpr float kLayDownSeconds = 0.1f;
    static constexpr float kTipOverDegrees = 50.0f;
    static constexpr float kShakeDepth = -0.5f;
    static constexpr float kShakeSeconds = 0.1f;
    static constexpr float kSlideDelay = 0.2f;

    // ---- state ----
    bool _isMove = false;
    vt::Tween tweener;
    float _scaleFactor = 0.0f;
    bool _whetherHasEnableBridge = false;
    float _bridgeEndLength = 0.0f;
    bool _isFront = false;
    BoxCenterFlagDirection _dir = BoxCenterFlagDirection::RightDirection;

    // Sets the box up for a new place on the path (the pool manager has put it at its start).
    void Init(vt::Vec3 targetPos, bool flagMove, float timeTween, bool isFront, float scale, BoxCenterFlagDirection dir);
    void EnableBridge();
    void EnableHint();
    void DisableHint();
    void ChangeBridgeLength(float addValue);
    // The length the bridge will have (or has) lying down.
    float GetBridgeLength() const;
    void PutTheBridgeDown();
    void ChangeTheBridgeFall();
    // Back to a fresh upright bar and hint (shown or hidden as they were).
    void ReSetBridgeInfo();
    void ShakeSelf();
    void StopMoveTweener();
    void RePlayMoveTweener();

    BoxCenterFlagDirection GetDirInfo() const { return _dir; }
    // The top slab's local scale: z is the length along (+1, 0, +1), x the length along (-1, 0, +1).
    vt::Vec3 GetTopScale() const;
    // The centre mark's length along the approach.
    float GetTopCenterFlagScale() const;

    // The parts, for those who look at the box (the rules, tests, the bots judging by eye).
    vt::GameObject* top() const { return _top.get(); }
    vt::GameObject* topCenterFlag() const { return _topCenterFlag.get(); }
    vt::GameObject* bridge() const { return _bridge.get(); }
    vt::GameObject* hintBridge() const { return _hintBridge.get(); }
    vt::Material* bridgeMaterial() const { return _bridgeMat; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    vt::Coroutine WaitToSlide(vt::Vec3 targetPos, float timeTween);
    void KillTweens();
    vt::Vec3 FreshPosition() const;
    float FlatYaw() const { return _isFront ? 0.0f : -90.0f; }

    vt::Ref<vt::GameObject> _topCenterFlag;
    vt::Ref<vt::GameObject> _top;
    vt::Ref<vt::GameObject> _bridge;
    vt::Ref<vt::GameObject> _hintBridge;
    vt::Material* _bridgeMat = nullptr;
    vt::CoroutineId slideStart_{};
    vt::Tween layDown_;
    vt::Tween stretch_;
    vt::Tween tip_;
    vt::Tween shake_;
};
