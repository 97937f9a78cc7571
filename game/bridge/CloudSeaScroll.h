#pragma once
// The sea of clouds below the bridge path: a plane that travels under the camera, its picture slid
// back by the same amount so the clouds stay where they are in the world while the path goes on for
// ever, drifting slowly with the wind.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vt {
class Material;
}

class CloudSeaScroll final : public vt::Behaviour {
public:
    // World units one repeat of the cloud picture covers.
    float tileSize = 12.0f;
    vt::Vec2 wind{0.05f, 0.12f};  // world units a second
    // Where the plane sits under the camera.
    vt::Vec3 offset{0.0f, -9.0f, 14.0f};

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    vt::Material* material_ = nullptr;
    vt::Vec2 drift_{0.0f};
};
