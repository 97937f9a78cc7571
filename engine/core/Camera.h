#pragma once
// A camera: what part of the world it sees and where on the screen. The maths lives here, with no
// drawing, so headless runs still project points and cast rays from the screen.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vt {

enum class CameraClear { SolidColor, Depth, Nothing };

class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the height seen
    float depth = 0.0f;             // cameras draw in rising depth
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor = Color::rgba(0.19f, 0.30f, 0.47f, 1.0f);
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // part of the screen, in 0..1

    // The first enabled camera tagged "MainCamera".
    static Camera* main();
    // Enabled cameras in drawing order (a list kept by the engine and refilled on each call, so a
    // frame allocates nothing; copy it if cameras may change while you walk it).
    static const std::vector<Camera*>& allCameras();

    Rect pixelRect() const;
    float aspect() const;
    Mat4 projectionMatrix() const;
    Mat4 worldToCameraMatrix() const;  // into a view space that looks down -z, as GL expects
    bool seesLayer(int layer) const { return (cullingMask >> layer) & 1u; }

    // x, y in pixels (origin bottom left); z the distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Ray screenPointToRay(Vec2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vt
