/*
 * Finds a camera and two ball stands by name below its own object, turns the stands every frame
 * and refits the camera's field of view late in each frame. The shop reaches it through `instance`
 * and switches on the camera with one stand while the other goes off. The three pointers may be
 * null when a name was not found, so each use is guarded.
 */
#include "game/hall/HallGameController.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/foundation/GameUtility.h"

void HallGameController::Awake() {
    instance = this;
    vt::GameObject& self = gameObject();
    Cam_Ball = GameUtility::FindDeepChild(&self, "Camera_Ball");
    BallContainer_Package_1 = GameUtility::FindDeepChild(&self, "BallContainer_Package_1");
    BallContainer_Package_2 = GameUtility::FindDeepChild(&self, "BallContainer_Package_2");
}

void HallGameController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void HallGameController::Update() {
    // Both stands turn about the world's up axis, shown or not, so a stand never starts from rest.
    const float degrees = kDegreesPerSecond * vt::Time::deltaTime();
    for (vt::GameObject* stand : {BallContainer_Package_1, BallContainer_Package_2}) {
        if (!stand) continue;
        vt::Transform& t = stand->transform();
        t.setRotation(vt::math::angleAxis(degrees, vt::Vec3{0.0f, 1.0f, 0.0f}) * t.rotation());
    }
}

void HallGameController::LateUpdate() {
    if (!Cam_Ball || !Cam_Ball->activeSelf()) return;
    auto* camera = Cam_Ball->getComponent<vt::Camera>();
    if (!camera) return;
    constexpr float kReferenceAspect = 480.0f / 800.0f;
    const float aspect = camera->aspect();
    float fov = kFieldOfView;
    if (aspect > 0.0f && aspect < kReferenceAspect) {
        // On a narrower screen the half-angle's tangent grows by the ratio of the aspects, which
        // keeps the horizontal view constant. At aspect 0.5, tan(20°) = 0.364 becomes 0.364 * 0.6
        // / 0.5 = 0.437, so the view widens from 40 to about 47.2 degrees.
        const float halfTan = std::tan(kFieldOfView * 0.5f * vt::math::kDeg2Rad) * kReferenceAspect / aspect;
        fov = 2.0f * std::atan(halfTan) / vt::math::kDeg2Rad;
    }
    camera->fieldOfView = fov;
}

void HallGameController::EnableBallPackage1() {
    if (Cam_Ball) Cam_Ball->setActive(true);
    if (BallContainer_Package_1) BallContainer_Package_1->setActive(true);
    if (BallContainer_Package_2) BallContainer_Package_2->setActive(false);
}

// The camera goes off too, so this must not run after the other package's enable call, or that
// stand would be left without its camera.
void HallGameController::DisableBllPackage1() {
    if (Cam_Ball) Cam_Ball->setActive(false);
    if (BallContainer_Package_1) BallContainer_Package_1->setActive(false);
}

void HallGameController::EnableBallPackage2() {
    if (Cam_Ball) Cam_Ball->setActive(true);
    if (BallContainer_Package_2) BallContainer_Package_2->setActive(true);
    if (BallContainer_Package_1) BallContainer_Package_1->setActive(false);
}

void HallGameController::DisableBllPackage2() {
    if (Cam_Ball) Cam_Ball->setActive(false);
    if (BallContainer_Package_2) BallContainer_Package_2->setActive(false);
}
