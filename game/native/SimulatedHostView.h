#pragma once
// What the simulated host shows a desktop player: a dimmed screen with a countdown while an advert
// "plays", its message boxes as toasts near the foot of the screen, and a short shake of the toast
// for a vibration. It only draws what the host reports, in real (unscaled) time, and lives on its own
// long-lived UI root above the game's.
#include <cstddef>

#include "engine/core/Behaviour.h"

namespace vt {
class GameObject;
class UILabel;
class UISprite;
}  // namespace vt

class SimulatedHostView final : public vt::Behaviour {
public:
    static constexpr float kToastSeconds = 2.5f;
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kShakeUnits = 8.0f;
    static constexpr float kCameraDepth = 90.0f;  // over the game's UI

    // Builds the view's object tree, kept across scene changes.
    static SimulatedHostView* create();

    bool advertShown() const;
    bool toastShown() const;

protected:
    void Update() override;

private:
    vt::GameObject* advert_ = nullptr;  // children of this view's own object, which owns them
    vt::UILabel* advertLabel_ = nullptr;
    vt::GameObject* toast_ = nullptr;
    vt::UILabel* toastLabel_ = nullptr;
    vt::UISprite* toastBack_ = nullptr;
    std::size_t toastsSeen_ = 0;
    int vibrationsSeen_ = 0;
    float toastLeft_ = 0.0f;
    float shakeLeft_ = 0.0f;
    int advertSecondsShown_ = -1;
};
