#pragma once
// A trigger along an edge of the lane: a ball that runs into it is turned back inward, losing a
// quarter of its sideways speed.
#include "engine/core/Behaviour.h"

class RoadTrigger final : public vt::Behaviour {
public:
    static constexpr float BOUNCE = -0.75f;

    void OnTriggerEnter(vt::Collider& other) override;
};
