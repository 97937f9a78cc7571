#pragma once
// The hall's snow: every child of its object is a flake that drifts down the screen at its own pace,
// swaying a little, and comes back in at the top once it has left at the foot. Flakes are told apart
// by their place among the children, so the fall is the same on every run.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class SnowFall final : public vt::Behaviour {
public:
    // The area the flakes fall through, in the UI's reference units (centre origin).
    float halfWidth = 260.0f;
    float top = 420.0f;
    float bottom = -420.0f;

protected:
    void Start() override;
    void Update() override;

private:
    struct Flake {
        float x = 0.0f;
        float y = 0.0f;
        float speed = 0.0f;  // units per second
        float sway = 0.0f;   // units
        float phase = 0.0f;
    };
    std::vector<Flake> flakes_;
    float time_ = 0.0f;
};
