#pragma once
// The lane's background widens on wide screens so its edges never show.
#include "engine/core/Behaviour.h"

class BeijingScale_Change final : public vt::Behaviour {
public:
    float aspect = 0.0f;

    // The scale for a screen of aspect `a` (width / height).
    static float ScaleFor(float a);

protected:
    void OnEnable() override;

private:
    bool applied_ = false;
};
