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
    void FixedUpdate() override;

private:
    void Stop();
    // What touching `other` does to the ball (a bounce, the end of the round, or nothing).
    void Touch(const vt::GameObject& other);

    // A ball held still in mid-fall by a surface the physics never reported touching (a fast ball
    // stopped ahead of a turning ring) lands on what is under it after this many steps.
    static constexpr int kHeldSteps = 2;
    float lastHeight_ = 0.0f;
    int heldSteps_ = 0;
};
