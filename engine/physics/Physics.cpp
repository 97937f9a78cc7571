/*
 * Static entry points to the current engine's PhysicsWorld. The other ray casts end in the first
 * one, which makes the direction a unit vector so that hit distances are true lengths.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/Camera.h"

namespace vt {

Vec3 Physics::gravity() { return PhysicsWorld::current().gravity(); }
void Physics::setGravity(Vec3 gravity) { PhysicsWorld::current().setGravity(gravity); }

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                      QueryTriggers triggers) {
    const float length = glm::length(direction);
    // Negated so that NaN fails too. A zero or infinite direction has no unit vector, and the ray
    // then hits nothing.
    if (!(length > 0.0f) || !std::isfinite(length)) return false;
    return PhysicsWorld::current().raycast(Ray{origin, direction / length}, maxDistance, hit, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, std::uint32_t layerMask,
                      QueryTriggers triggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, hit, layerMask, triggers);
}

bool Physics::RaycastFromScreen(const Camera& camera, Vec2 screenPoint, float maxDistance, RaycastHit& hit,
                                std::uint32_t layerMask, QueryTriggers triggers) {
    return Raycast(camera.screenPointToRay(screenPoint), maxDistance, hit, layerMask, triggers);
}

// Ray casts and steps already sync by themselves.
void Physics::SyncTransforms() { PhysicsWorld::current().syncTransforms(); }

}  // namespace vt
