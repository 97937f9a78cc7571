#pragma once
// The points of a passed box, popping at the box and then rising and fading.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace vt {
class UILabel;
class UISprite;
}  // namespace vt

class ScoreGetItem final : public vt::Behaviour {
public:
    static constexpr float kRisePerFrame = 0.8f;
    static constexpr float kFadePerFrame = 0.01f;

    bool startMoveFlag = false;

    void Init(int score);

    vt::UISprite* sprite() const;
    vt::UILabel* label() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    vt::Ref<vt::UISprite> _us;
    vt::Ref<vt::UILabel> _ul;
    vt::Tween punch_;
};
