/*
 * Keeps local position, rotation and scale and derives the world matrix and rotation from them on
 * demand. A local setter stamps new versions and marks the transform and its descendants dirty; a
 * world getter climbs to the nearest clean ancestor and recomputes downwards. World setters
 * convert into parent space and go through the local setters. Even const getters write the cache,
 * and nothing here locks it.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace vt {
namespace {
std::uint64_t g_transformClock = 1;  // one clock for all transforms, so versions never repeat
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::markWorldDirty() {
    // The early return relies on refreshWorld cleaning a parent before its child: below a dirty
    // transform there is no clean one left to mark.
    if (worldDirty_) {
        // Children of a dirty transform were marked when it became dirty; the version still moves.
        worldVersion_ = ++g_transformClock;
        return;
    }
    worldDirty_ = true;
    worldVersion_ = ++g_transformClock;
    for (std::size_t i = 0, n = owner_.childCount(); i < n; ++i) owner_.child(i)->transform().markWorldDirty();
}

void Transform::markParentChanged() { localVersion_ = ++g_transformClock; }

Mat4 Transform::localMatrix() const {
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    return Mat4(Vec4(r[0] * localScale_.x, 0.0f), Vec4(r[1] * localScale_.y, 0.0f), Vec4(r[2] * localScale_.z, 0.0f),
                Vec4(localPosition_, 1.0f));
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    localVersion_ = ++g_transformClock;
    markWorldDirty();
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    localVersion_ = ++g_transformClock;
    markWorldDirty();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    localVersion_ = ++g_transformClock;
    markWorldDirty();
}

void Transform::refreshWorld() const {
    if (!worldDirty_) return;
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    if (const Transform* p = parent()) {
        world_ = p->localToWorldMatrix() * local;
        // Rotation is carried beside the matrix, because scale and skew in the matrix would spoil
        // a rotation read back from it.
        worldRotation_ = glm::normalize(p->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
}

const Mat4& Transform::localToWorldMatrix() const {
    refreshWorld();
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

Quat Transform::rotation() const {
    refreshWorld();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    // Multiplies the scales component by component up the chain, ignoring rotation: 3 under a
    // parent of 2 gives 6.
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(Vec3 p) {
    if (const Transform* par = parent()) {
        // With an unrotated parent at x = 10 scaled by 2, world x = 14 becomes local (14 - 10) / 2
        // = 2.
        setLocalPosition(par->inverseTransformPoint(p));
    } else {
        setLocalPosition(p);
    }
}

void Transform::setRotation(Quat q) {
    if (const Transform* par = parent()) {
        // World rotation is parent * local, so the parent's inverse goes on the left.
        setLocalRotation(glm::inverse(par->rotation()) * q);
    } else {
        setLocalRotation(q);
    }
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setRotation(q);
    setPosition(p);
}

void Transform::translate(Vec3 delta, bool worldSpace) {
    if (worldSpace) {
        setPosition(position() + delta);
    } else {
        // The delta is turned but not scaled: it counts world units along the object's own axes.
        setPosition(position() + rotation() * delta);
    }
}

void Transform::rotate(Vec3 eulerDegrees, bool worldSpace) {
    const Quat r = math::euler(eulerDegrees);
    if (worldSpace) {
        // A factor on the left turns about the world's axes, one on the right about the object's
        // own.
        setRotation(r * rotation());
    } else {
        setLocalRotation(localRotation_ * r);
    }
}

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) { setRotation(math::lookRotation(worldPoint - position(), worldUp)); }

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f)); }

std::uint64_t Transform::worldVersion() const { return worldVersion_; }

}  // namespace vt
