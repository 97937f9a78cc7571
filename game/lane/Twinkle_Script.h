#pragma once
// The glow of a flashing-hole marker: each physics step its material's alpha follows `alphaChange`,
// which the marker's looping animation drives.
#include "engine/core/Behaviour.h"

namespace vt {
class Material;
}

class Twinkle_Script final : public vt::Behaviour {
public:
    float alphaChange = 1.0f;
    vt::Material* colorShow = nullptr;

protected:
    void OnEnable() override;
    void FixedUpdate() override;
};
