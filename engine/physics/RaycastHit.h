#pragma once
// The nearest collider a ray met.
#include "engine/core/Math.h"

namespace vt {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    int layer = 0;  // the layer of the collider's object

    GameObject& gameObject() const;
    Transform& transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace vt
