#pragma once
// Builds "Scene_RollerMode": the camera with its dusk sky and the sea of clouds below, the light, the
// two balls, the pool of boxes with its "Box" template, the overlay with the score pop-ups, and the
// bridge rules.
#include "engine/core/Prefab.h"

namespace vt {
class SceneBuild;
}

class RollerModeSceneBuilder {
public:
    static constexpr float kBallRadius = 0.12f;
    // The centre mark's length along the approach: a landing within half of it is Excellent.
    static constexpr float kCentreMarkLength = 0.1f;

    static void build(vt::SceneBuild& build);

    // A box: "Container" (turned so its z runs along (+1, 0, +1)) with "Top", "TopCenterFlag",
    // "Bridge" and "HintBridge".
    static vt::Prefab box();
    // A score pop-up: a sprite with its label "score".
    static vt::Prefab scoreGetItem();
};
