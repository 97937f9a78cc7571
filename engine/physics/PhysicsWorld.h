#pragma once
// The physics of the current engine, on Bullet: made on demand (`PhysicsWorld::current()`), stepped
// once per fixed step after every FixedUpdate, destroyed with the engine. Each step: bring bodies in
// line with the scene (new, removed and changed colliders and bodies, transforms moved by game code),
// one Bullet step of the fixed step, write the transforms of moving bodies, then tell behaviours
// of contacts and triggers (enter, stay, exit), on the main thread, after the step.
#include <cstdint>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace vt {

class Collider;
class Rigidbody;

enum class QueryTriggers : unsigned char { Ignore, Collide };

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world, made on first use.
    static PhysicsWorld& current();

    Vec3 gravity() const;
    void setGravity(Vec3 gravity);

    // The nearest collider on the ray within `maxDistance` whose layer is in `layerMask`.
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                 QueryTriggers triggers);

    // Applies what changed in the scene since the last step (done before each step and query).
    void syncTransforms();

    void fixedStep(float deltaTime) override;

    // For tests and benchmarks.
    std::size_t bodyCount() const;
    std::size_t touchingPairCount() const;

    // ---- used by the physics components ----
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addRigidbody(Rigidbody& body);
    void removeRigidbody(Rigidbody& body);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vt
