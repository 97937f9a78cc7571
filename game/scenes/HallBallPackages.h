#pragma once
// The hall's 3D ball-package display: "HallGameController" with its own camera "Camera_Ball" and the
// two stands "BallContainer_Package_1" and "BallContainer_Package_2" of six balls each (skins 26-31
// and 32-37), all on a layer only that camera sees, hidden until the shop shows a package.
namespace vt {
class GameObject;
}

class HallBallPackages {
public:
    static constexpr int kLayer = 9;
    static vt::GameObject* build();
};
