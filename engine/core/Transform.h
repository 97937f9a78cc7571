#pragma once
// Position, rotation and scale of a game object relative to its parent, with world getters and
// setters. World values are cached and recomputed only after something above changed.
#include <cstdint>

#include "engine/core/Math.h"

namespace vt {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return math::eulerAngles(localRotation_); }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(math::euler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return math::eulerAngles(rotation()); }
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setEulerAngles(Vec3 degrees) { setRotation(math::euler(degrees)); }
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }

    void translate(Vec3 delta, bool worldSpace = false);
    void rotate(Vec3 eulerDegrees, bool worldSpace = false);
    void lookAt(Vec3 worldPoint, Vec3 worldUp = Vec3{0, 1, 0});

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

    // Grows whenever this transform's world placement changes, including through a parent; systems
    // that mirror transforms (physics bodies) compare it with the value they last saw.
    std::uint64_t worldVersion() const;

    // Called by the hierarchy when the parent changes.
    void markWorldDirty();

    // Its own position, rotation and scale as one matrix (parent space from local space).
    Mat4 localMatrix() const;
    // Grows whenever this transform's own local values change or its parent changes (not when a
    // parent moves), from the same clock as worldVersion: the largest of these along a chain of
    // objects grows exactly when something on that chain changed.
    std::uint64_t localVersion() const { return localVersion_; }
    // Called by the hierarchy when the object is put under another parent (after marking the world
    // placement changed).
    void markParentChanged();

private:
    void refreshWorld() const;

    GameObject& owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{math::kIdentity};
    Vec3 localScale_{1.0f};

    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{math::kIdentity};
    mutable bool worldDirty_ = true;
    mutable std::uint64_t worldVersion_ = 1;
    std::uint64_t localVersion_ = 1;
};

}  // namespace vt
