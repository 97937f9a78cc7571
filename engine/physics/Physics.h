#pragma once
// The physics of the current engine for game code: gravity and ray casts.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace vt {

class Camera;

class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    static Vec3 gravity();
    static void setGravity(Vec3 gravity);

    // The nearest collider along `direction` from `origin`, up to `maxDistance`. Triggers are skipped
    // unless asked for; so are colliders whose layer is not in `layerMask`.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                        std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, std::uint32_t layerMask = kAllLayers,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    // Through a pixel of the screen (origin bottom left), from the camera's near plane.
    static bool RaycastFromScreen(const Camera& camera, Vec2 screenPoint, float maxDistance, RaycastHit& hit,
                                  std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Ignore);

    static void SyncTransforms();
};

}  // namespace vt
