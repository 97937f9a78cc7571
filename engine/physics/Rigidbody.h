#pragma once
// A body moved by the physics world. Its colliders are those on its object and below it (down to
// another Rigidbody). Each fixed step, in order: the drag scales the velocity by 1 / (1 + drag × step),
// gravity and the forces added since the last step add theirs, contacts are resolved, the body
// moves and its transform is written. A transform moved by game code moves the body (its velocity
// is kept). A kinematic body follows its transform, through its parents too, and pushes what it
// meets with the speed of that motion. The plain fields may change at any time; the world picks them
// up before the next step.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vt {

class PhysicsWorld;
struct BodyState;

enum class ForceMode : unsigned char {
    Force,           // newtons, acting over the next fixed step: impulse = force × step
    Acceleration,    // like Force, whatever the mass
    Impulse,         // newton-seconds, now
    VelocityChange,  // metres per second, now, whatever the mass
};

// Axes the solver may not move or turn the body along (world axes).
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool hasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flags)) != 0;
}

enum class CollisionDetectionMode : unsigned char {
    Discrete,
    // Sweeps the body between steps once it moves further in one step than its own size allows,
    // so a small fast ball cannot pass through a thin wall, floor or trigger.
    Continuous,
};

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float maxAngularVelocity = 7.0f;  // radians per second
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);  // frozen axes stay still; no effect on a kinematic body
    Vec3 angularVelocity() const;     // radians per second, world axes
    void setAngularVelocity(Vec3 angularVelocity);

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void Sleep();
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    Vec3 linearFactor() const;
    Vec3 angularFactor() const;

    PhysicsWorld* world_ = nullptr;
    BodyState* state_ = nullptr;
    std::size_t worldIndex_ = 0;
    // Kept here until the body exists (it is made before the next step or query).
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    Vec3 pendingTorqueImpulse_{0.0f};
    // Added before the next step, then cleared.
    Vec3 pendingForce_{0.0f};
    Vec3 pendingTorque_{0.0f};
    Vec3 pendingAngularAcceleration_{0.0f};
    bool sleepRequested_ = false;
};

}  // namespace vt
