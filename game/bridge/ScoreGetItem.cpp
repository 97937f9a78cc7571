/*
 * Runs a score pop-up in two stages: Init shows the number and starts a short punch of the scale,
 * and the end of that punch sets startMoveFlag, which lets Update raise and fade it. OnDisable
 * stops both stages, so the object can be shown again through Init.
 */
#include "game/bridge/ScoreGetItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

using namespace vt;

UISprite* ScoreGetItem::sprite() const { return _us.get(); }

UILabel* ScoreGetItem::label() const { return _ul.get(); }

void ScoreGetItem::Awake() {
    _us = gameObject().getComponent<UISprite>();
    if (GameObject* score = gameObject().findChild("score")) _ul = score->getComponent<UILabel>();
    if (!_us || !_ul) Log::errorf("ScoreGetItem: %s lacks its sprite or its \"score\" label", gameObject().name().c_str());
}

void ScoreGetItem::OnDisable() {
    punch_.kill();
    startMoveFlag = false;
}

void ScoreGetItem::Init(int score) {
    if (UILabel* label = _ul.get()) label->setText(std::to_string(score));
    if (UISprite* sprite = _us.get()) sprite->setAlpha(1.0f);
    startMoveFlag = false;
    // An older punch must end before the scale is reset, or it would go on changing the scale
    // under the new one.
    punch_.kill();
    transform().setLocalScale(Vec3{1.0f});
    punch_ = Tweens::punchScale(transform(), Vec3{0.2f}, 0.2f, 10, 1.0f).onComplete([this] { startMoveFlag = true; });
}

void ScoreGetItem::Update() {
    // Per frame on purpose: the pop-up drifts the same on every phone's frame.
    if (!startMoveFlag) return;
    // From an alpha of 1, 100 frames of 0.01 fade it out while it climbs 80 units.
    transform().setLocalPosition(transform().localPosition() + Vec3{0.0f, kRisePerFrame, 0.0f});
    if (UISprite* sprite = _us.get()) sprite->setAlpha(sprite->alpha() - kFadePerFrame);
}
