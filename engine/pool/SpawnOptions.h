#pragma once
// Where a spawned object goes. With no parent it goes under its pool's own object; a position or
// rotation given is a world one, applied after the parenting. What is not given is left as the object
// was when it was despawned.
#include <optional>

#include "engine/core/Math.h"

namespace vt {

class GameObject;

struct SpawnOptions {
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    GameObject* parent = nullptr;
};

}  // namespace vt
