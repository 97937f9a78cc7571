#pragma once
// What a behaviour is told about a contact (OnCollisionEnter, Stay, Exit): the other collider, its
// object and body, the contact points and the speed of the impact. Valid during the callback only.
#include <array>

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint.h"

namespace vt {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    static constexpr int kMaxContacts = 4;

    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, if it has one
    Collider* thisCollider = nullptr;  // ours
    // Velocity of the other object minus ours, before the contact was resolved.
    Vec3 relativeVelocity{0.0f};
    // Impulse the contact applied to us in this step.
    Vec3 impulse{0.0f};
    int contactCount = 0;  // 0 on exit
    std::array<ContactPoint, kMaxContacts> contacts{};

    GameObject& gameObject() const;  // the other object
    Transform& transform() const;
    const ContactPoint& getContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};

}  // namespace vt
