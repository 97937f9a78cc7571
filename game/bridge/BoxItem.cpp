/*
 * Runs one reusable box through its bridge cycle. Init places the slab and resets the bar,
 * ChangeBridgeLength grows bar and hint together, PutTheBridgeDown turns and stretches the bar,
 * and ChangeTheBridgeFall tips it further. The bar's own scale holds the length between these
 * steps, and each motion has its own tween handle so that a later step can stop just the one it
 * replaces.
 */
#include "game/bridge/BoxItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/bridge/GameRollerModeManager.h"

using namespace vt;

namespace {

void show(const Ref<GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

// A missing part is logged and left empty; the methods test each part before use, so the box still
// works without it.
Ref<GameObject> part(const GameObject& box, const char* path) {
    GameObject* found = box.findChild(path);
    if (!found) Log::errorf("BoxItem: %s has no %s", box.name().c_str(), path);
    return found;
}

}  // namespace

void BoxItem::Awake() {
    _top = part(gameObject(), "Container/Top");
    _topCenterFlag = part(gameObject(), "Container/TopCenterFlag");
    _bridge = part(gameObject(), "Container/Bridge");
    _hintBridge = part(gameObject(), "Container/HintBridge");
    if (GameObject* bar = _bridge.get()) {
        if (auto* renderer = bar->getComponent<MeshRenderer>()) _bridgeMat = &renderer->material();
    }
}

// A disabled box may be used again, so no slide, shake or bridge motion may carry on into its next
// place.
void BoxItem::OnDisable() { KillTweens(); }

void BoxItem::KillTweens() {
    tweener.kill();
    layDown_.kill();
    stretch_.kill();
    tip_.kill();
    shake_.kill();
    tweener = {};
}

// The box must already stand at its start, since the slide runs between that place and targetPos.
// The direction flags and slab scale are set before ReSetBridgeInfo, which derives the bar's edge
// and yaw from them.
void BoxItem::Init(Vec3 targetPos, bool flagMove, float timeTween, bool isFront, float scale, BoxCenterFlagDirection dir) {
    // What an earlier use of this box left running ends here.
    KillTweens();
    if (flagMove) {
        tweener = Tweens::localMove(transform(), targetPos, timeTween)
                      .setEase(Ease::Linear)
                      .setLoops(-1, LoopType::Yoyo)
                      .setDelay(kSlideDelay);
    }
    _isFront = isFront;
    _isMove = flagMove;
    _dir = dir;
    _scaleFactor = scale;
    show(_bridge, false);
    show(_hintBridge, false);
    _whetherHasEnableBridge = false;
    _bridgeEndLength = 0.0f;

    // The footprint: the approach length across the side the ball arrives from, the departure length
    // along the side its own bridge leaves from.
    const float departure = GameRollerModeManager::instance ? GameRollerModeManager::instance->_defaultBoxScale
                                                            : GameRollerModeManager::kDefaultBoxScale;
    if (GameObject* slab = _top.get()) {
        // A right box is left along x and a left box along z, so the departure length goes on that
        // axis and the given scale on the other.
        slab->transform().setLocalScale(dir == BoxCenterFlagDirection::RightDirection ? Vec3{departure, 0.1f, scale}
                                                                                      : Vec3{scale, 0.1f, departure});
    }
    if (GameObject* mark = _topCenterFlag.get()) {
        mark->transform().setLocalEulerAngles(
            Vec3{0.0f, dir == BoxCenterFlagDirection::LeftDirection ? -90.0f : 0.0f, 0.0f});
    }
    ReSetBridgeInfo();
}

// The middle of the edge the bridge leaves from: a front box with a slab 3 long in z puts it at z
// = 1.5, any other at minus half the slab's x.
Vec3 BoxItem::FreshPosition() const {
    const Vec3 top = GetTopScale();
    return _isFront ? Vec3{0.0f, kBridgeHeight, top.z * 0.5f} : Vec3{-top.x * 0.5f, kBridgeHeight, 0.0f};
}

void BoxItem::ReSetBridgeInfo() {
    // A lay-down, stretch or tip still running would overwrite the fresh pose on its next step.
    layDown_.kill();
    stretch_.kill();
    tip_.kill();
    const Vec3 at = FreshPosition();
    if (GameObject* bar = _bridge.get()) {
        Transform& t = bar->transform();
        t.setLocalPosition(at);
        t.setLocalEulerAngles(Vec3{-90.0f, FlatYaw(), 0.0f});
        t.setLocalScale(kFreshBridgeScale);
    }
    if (GameObject* hint = _hintBridge.get()) {
        Transform& t = hint->transform();
        t.setLocalPosition(at);
        t.setLocalEulerAngles(Vec3{0.0f, FlatYaw(), 0.0f});
        t.setLocalScale(kFreshHintScale);
    }
    if (_bridgeMat) _bridgeMat->mainTextureScale = Vec2{1.0f, kFreshBridgeScale.z};
}

void BoxItem::EnableBridge() {
    show(_bridge, true);
    _whetherHasEnableBridge = true;
}

void BoxItem::EnableHint() { show(_hintBridge, true); }

void BoxItem::DisableHint() { show(_hintBridge, false); }

void BoxItem::ChangeBridgeLength(float addValue) {
    GameObject* bar = _bridge.get();
    if (!bar) return;
    Vec3 s = bar->transform().localScale();
    s.z += addValue;
    bar->transform().setLocalScale(s);
    if (GameObject* hint = _hintBridge.get()) {
        Vec3 h = hint->transform().localScale();
        // The hint lies flat already, so it grows by the laid-down factor: adding 0.4 takes a
        // fresh bar to 0.41 and the hint to 0.51, close to the 0.5125 the bar will reach.
        h.z += kLaidDownStretch * addValue;
        hint->transform().setLocalScale(h);
    }
    // The planks keep their size as the bar grows.
    if (_bridgeMat) _bridgeMat->mainTextureScale = Vec2{1.0f, s.z};
}

float BoxItem::GetBridgeLength() const {
    const GameObject* bar = _bridge.get();
    return bar ? kLaidDownStretch * bar->transform().localScale().z : 0.0f;
}

void BoxItem::PutTheBridgeDown() {
    GameObject* bar = _bridge.get();
    if (!bar) return;
    layDown_ = Tweens::localRotate(bar->transform(), Vec3{0.0f, FlatYaw(), 0.0f}, kLayDownSeconds).onComplete([] {
        if (GameRollerModeManager::instance) GameRollerModeManager::instance->ShakeTheNextBox();
    });
    const Vec3 s = bar->transform().localScale();
    // Taken from the upright scale before the stretch starts, so the final length is known at once
    // while the bar is still moving: a scale of 2 gives 2.5.
    _bridgeEndLength = kLaidDownStretch * s.z;
    stretch_ = Tweens::scale(bar->transform(), Vec3{s.x, s.y, _bridgeEndLength}, kLayDownSeconds);
    if (_bridgeMat) _bridgeMat->mainTextureScale = Vec2{1.0f, _bridgeEndLength};
}

void BoxItem::ChangeTheBridgeFall() {
    GameObject* bar = _bridge.get();
    if (!bar) return;
    // Lay-down and tip both drive the bar's rotation, so the first must stop; the stretch drives
    // only scale and may finish.
    layDown_.kill();
    tip_ = Tweens::localRotate(bar->transform(), Vec3{kTipOverDegrees, FlatYaw(), 0.0f}, kLayDownSeconds);
}

// Dips to local y = -0.5 and returns to 0, not to the starting height, so a box has to rest at y =
// 0. Both halves share one handle, so a kill stops whichever is running.
void BoxItem::ShakeSelf() {
    shake_.kill();
    shake_ = Tweens::localMoveY(transform(), kShakeDepth, kShakeSeconds).onComplete([this] {
        shake_ = Tweens::localMoveY(transform(), 0.0f, kShakeSeconds);
    });
}

void BoxItem::StopMoveTweener() {
    // Only a sliding box has a slide tween to hold; pausing keeps its progress for
    // RePlayMoveTweener.
    if (_isMove) tweener.pause();
}

void BoxItem::RePlayMoveTweener() {
    if (_isMove) tweener.play();
}

Vec3 BoxItem::GetTopScale() const {
    const GameObject* slab = _top.get();
    // Without a slab the size is zero, which makes FreshPosition put the bar over the box's
    // centre.
    return slab ? slab->transform().localScale() : Vec3{0.0f};
}

float BoxItem::GetTopCenterFlagScale() const {
    const GameObject* mark = _topCenterFlag.get();
    return mark ? mark->transform().localScale().z : 0.0f;
}
