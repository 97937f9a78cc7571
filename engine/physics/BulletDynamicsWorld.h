#pragma once
// Internal to the physics module: Bullet's world with the engine's rules for drag (v / (1 + drag ×
// step), in place of Bullet's damping) and the maximum angular velocity, and with the contacts it
// makes ahead of fast bodies told apart from real ones.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace vt {

class BulletDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // True for a manifold made only to stop a fast body ahead of time in the last step.
    bool isPredictive(const btPersistentManifold* manifold) const;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;

private:
    std::vector<const btPersistentManifold*> predictive_;  // sorted
};

}  // namespace vt
