#pragma once
// One "+points" pop-up: it rises and fades a little every frame.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace vt {
class UILabel;
}

class Helix_ScoreGetItem final : public vt::Behaviour {
public:
    static constexpr float kRisePerFrame = 0.2f;
    static constexpr float kFadePerFrame = 0.01f;

    void Init(int scoreGet);
    // The label's text, for checks.
    std::string Text() const;

protected:
    void Update() override;

private:
    vt::UILabel* Label();
    vt::Ref<vt::UILabel> _label;
};
