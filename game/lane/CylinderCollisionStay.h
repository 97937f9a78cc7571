#pragma once
// A bumper post beside the top holes: a ball that hits it gets a small push outward, toward the
// corner hole on its side.
#include "engine/core/Behaviour.h"

class CylinderCollisionStay final : public vt::Behaviour {
public:
    static constexpr float PUSH = 2.0f;
    bool left = false;

    void OnCollisionEnter(const vt::Collision& collision) override;

protected:
    void Awake() override;
};
