#pragma once
// The hall's 3D ball-package display: a camera of its own over two slowly turning stands of balls,
// one per ball package. The shop shows one package at a time through it.
#include "engine/core/Behaviour.h"

namespace vt {
class GameObject;
}

class HallGameController final : public vt::Behaviour {
public:
    static inline HallGameController* instance = nullptr;
    static constexpr float kDegreesPerSecond = 3.0f;
    // The camera's view upwards on the reference screen; on a narrower one it widens so the stand is
    // as wide a part of the screen (and of the package window, which is as wide as the screen).
    static constexpr float kFieldOfView = 40.0f;

    vt::GameObject* Cam_Ball = nullptr;                  // "Camera_Ball"
    vt::GameObject* BallContainer_Package_1 = nullptr;  // "BallContainer_Package_1"
    vt::GameObject* BallContainer_Package_2 = nullptr;  // "BallContainer_Package_2"

    void EnableBallPackage1();
    void DisableBllPackage1();
    void EnableBallPackage2();
    void DisableBllPackage2();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
};
