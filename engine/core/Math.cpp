/*
 * Converts between Euler angles, axes and quaternions, and supplies the scalar helpers for
 * interpolation and wrapping. The public angles are in degrees and change to radians around the
 * trigonometric calls. Angle differences and ping-pong motion are both built on repeat, which also
 * wraps negative input into range.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace vt::math {

Quat euler(Vec3 degrees) {
    const Vec3 r = degrees * kDeg2Rad;
    const Quat qx = glm::angleAxis(r.x, Vec3{1, 0, 0});
    const Quat qy = glm::angleAxis(r.y, Vec3{0, 1, 0});
    const Quat qz = glm::angleAxis(r.z, Vec3{0, 0, 1});
    return glm::normalize(qy * qx * qz);
}

Vec3 eulerAngles(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // The rotation matrix of y * x * z; its row/column 2 gives pitch directly.
    const Mat4 m = glm::mat4_cast(q);
    // m[col][row]
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Near a pitch of 90 degrees (from about 89.2) yaw and roll turn about the same axis and the
    // usual matrix entries approach zero, so atan2 would return noise.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        if (w < 0.0f) w += 360.0f;
        // Rounding can leave a zero angle just below 360; it is reported as 0. An input of -30
        // becomes 330.
        if (w >= 360.0f - 1e-4f) w = 0.0f;
        return w;
    };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

Quat angleAxis(float degrees, Vec3 axis) { return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis)); }

Quat lookRotation(Vec3 forward, Vec3 up) {
    if (glm::length(forward) < 1e-6f) return kIdentity;
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so world z stands in, and x if
    // forward lies along z too.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3{0, 0, 1}, f);
    if (glm::length(r) < 1e-6f) r = Vec3{1, 0, 0};
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(basis));
}

float angleBetween(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The upper
    // limit keeps rounding from pushing acos out of its domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// For t = -1 and length 3 the floor is -1, giving -1 + 3 = 2. The clamp catches rounding at the
// ends.
float repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float pingPong(float t, float length) {
    const float r = repeat(t, length * 2.0f);
    // With t = 5 and length 3, repeat over 6 gives 5, and 3 - |5 - 3| = 1: on the way back down.
    return length - std::abs(r - length);
}

float deltaAngle(float current, float target) {
    // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

bool approximately(float a, float b) {
    // The tolerance is relative above a magnitude of 8 and a fixed 8e-6 below it, so values near
    // zero can still match.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8.0f);
}

}  // namespace vt::math
