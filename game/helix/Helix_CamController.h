#pragma once
// The helix camera: it stands back from the tower and, once the ball drops through a floor, follows
// it down until the ball bounces again.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class Helix_CamController final : public vt::Behaviour {
public:
    static Helix_CamController* instance;
    static constexpr vt::Vec3 kStartPosition{0.0f, 1.5f, -5.0f};
    // How far above the ball the camera rides while following.
    static constexpr float kFollowHeight = 1.2f;

    int _currentLoftCache = 1;
    bool _beginMove = false;

    void Reset();
    void BeginMoveCam();
    void StopMoveCam();

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
};
