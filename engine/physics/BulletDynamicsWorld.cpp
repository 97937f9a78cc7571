#include "engine/physics/BulletDynamicsWorld.h"

#include <algorithm>

#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"

namespace vt {

bool BulletDynamicsWorld::isPredictive(const btPersistentManifold* manifold) const {
    return !predictive_.empty() && std::binary_search(predictive_.begin(), predictive_.end(), manifold);
}

void BulletDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    // Bullet adds gravity and forces inside its solver; before that the drag, then the motion the
    // continuous collision sweeps along.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        auto* state = static_cast<BodyState*>(body->getUserPointer());
        const btVector3 v = body->getLinearVelocity() * state->linearKeep;
        body->setLinearVelocity(v);
        body->setAngularVelocity(body->getAngularVelocity() * state->angularKeep);
        state->velocityBeforeStep = toVec3(v);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void BulletDynamicsWorld::integrateTransforms(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        const auto* state = static_cast<const BodyState*>(body->getUserPointer());
        const btVector3& w = body->getAngularVelocity();
        const btScalar limit = state->maxAngularVelocity;
        const btScalar speed2 = w.length2();
        if (speed2 > limit * limit) body->setAngularVelocity(w * (limit / btSqrt(speed2)));
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

void BulletDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    predictive_.clear();
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) predictive_.push_back(m_predictiveManifolds[i]);
    std::sort(predictive_.begin(), predictive_.end());
}

}  // namespace vt
