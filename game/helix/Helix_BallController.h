#pragma once
// The helix ball: it bounces on the spot, moving only up and down. A normal segment throws it up
// again, an obstacle ends the round, the goal at the foot of the tower passes the level.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vt {
class Rigidbody;
class SphereCollider;
class TrailRenderer;
}  // namespace vt

class Helix_BallController final : public vt::Behaviour {
public:
    static Helix_BallController* instance;
    static constexpr vt::Vec3 kStartPosition{0.0f, 1.0f, -0.85f};
    static constexpr float kDrag = 2.0f;
    static constexpr float kBounceSpeed = 5.0f;
    // Breaking floors lowers the drag by a step each, down to about this.
    static constexpr float kLeastDrag = 1.5f;
    static constexpr float kDragStep = 0.1f;

    vt::Ref<vt::Rigidbody> _rig;
    vt::Ref<vt::TrailRenderer> _trail;
    vt::Ref<vt::SphereCollider> _sphereC;

    void Reset();
    void SpeedUp();
    vt::Vec3 GetCurrentPos() const;
    bool WehterCurrentBallMoveUp() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter(const vt::Collision& collision) override;

private:
    void Stop();
};
