#pragma once
// A directional light: it shines along its object's forward axis. Lit materials take the first enabled
// light plus the renderer's ambient colour.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vt {

class Light final : public Component {
public:
    ~Light() override;

    Color color = Color::white();
    float intensity = 1.0f;

    // The light lit materials use this frame: the first one enabled, or nullptr.
    static Light* main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vt
