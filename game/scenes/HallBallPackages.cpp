#include "game/scenes/HallBallPackages.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/hall/HallGameController.h"
#include "game/scenes/HallArt.h"

using vt::GameObject;
using vt::Vec3;

namespace {
// Far from everything else of the hall, so nothing else stands in the picture.
constexpr Vec3 kStage{0.0f, -500.0f, 0.0f};
constexpr float kRing = 1.15f;  // the nearest ball clears the package window's sides
constexpr float kBallRadius = 0.42f;
}  // namespace

GameObject* HallBallPackages::build() {
    GameObject* root = GameObject::create("HallGameController");
    root->transform().setLocalPosition(kStage);

    GameObject* cameraObject = GameObject::create("Camera_Ball", root);
    // Looking down on the ring from afar, so that it turns in the upper half of the screen, above
    // the package window's buttons.
    cameraObject->transform().setLocalPosition(Vec3{0.0f, 3.2f, -8.0f});
    cameraObject->transform().setLocalEulerAngles(Vec3{30.0f, 0.0f, 0.0f});
    auto* camera = cameraObject->addComponent<vt::Camera>();
    camera->clearFlags = vt::CameraClear::Depth;
    camera->cullingMask = 1u << kLayer;
    camera->depth = 30.0f;  // over the hall's windows
    camera->fieldOfView = HallGameController::kFieldOfView;
    cameraObject->setActive(false);

    static const std::shared_ptr<vt::Mesh> ball = vt::MeshBuilder::sphere(kBallRadius, 20, 14);
    for (int package = 1; package <= 2; ++package) {
        GameObject* stand = GameObject::create("BallContainer_Package_" + std::to_string(package), root);
        stand->setLayer(kLayer);
        for (int k = 0; k < 6; ++k) {
            const int skin = 26 + (package - 1) * 6 + k;
            GameObject* b = GameObject::create("Ball_" + std::to_string(skin), stand);
            const float a = static_cast<float>(k) / 6.0f * 6.2831853f;
            b->transform().setLocalPosition(Vec3{std::cos(a) * kRing, 0.0f, std::sin(a) * kRing});
            b->setLayer(kLayer);
            b->addComponent<vt::MeshRenderer>(ball, vt::Material::unlit(vt::Color::white(), HallArt::ballSkin(skin)));
        }
        stand->setActive(false);
    }
    root->addComponent<HallGameController>();
    return root;
}
