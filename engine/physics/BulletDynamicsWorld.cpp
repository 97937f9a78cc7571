#include "engine/physics/BulletDynamicsWorld.h"

#include <algorithm>

#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"

namespace vt {

bool BulletDynamicsWorld::isPredictive(const btPersistentManifold* manifold) const {
    return !predictive_.empty() && std::binary_search(predictive_.begin(), predictive_.end(), manifold);
}

void BulletDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    // Bullet adds gravity and forces inside its solver. Before that: the drag, the cap on spin (here,
    // not after the solver, so contacts that need a faster spin still hold), then the motion that
    // continuous collision sweeps along.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        auto* state = static_cast<BodyState*>(body->getUserPointer());
        const btVector3 v = body->getLinearVelocity() * state->linearKeep;
        body->setLinearVelocity(v);
        btVector3 w = body->getAngularVelocity() * state->angularKeep;
        const btScalar limit = state->maxAngularVelocity;
        const btScalar spin2 = w.length2();
        if (spin2 > limit * limit) w *= limit / btSqrt(spin2);
        body->setAngularVelocity(w);
        state->velocityBeforeStep = toVec3(v);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void BulletDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    predictive_.clear();
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) predictive_.push_back(m_predictiveManifolds[i]);
    std::sort(predictive_.begin(), predictive_.end());
}

}  // namespace vt
