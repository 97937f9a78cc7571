#pragma once
// The engine's vector types and the few conversions game code needs. World axes: x right, y up,
// z forward (away from a camera with no rotation). Euler angles are in degrees, applied z, then x,
// then y (roll, pitch, yaw), so a rotation of (0, 90, 0) turns forward (0, 0, 1) into right (1, 0, 0).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vt {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const Color&) const = default;
    static constexpr Color rgba(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

Quat euler(Vec3 degrees);
inline Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
// Euler angles in degrees, each in [0, 360), that `euler` turns back into the same rotation.
Vec3 eulerAngles(const Quat& q);
Quat angleAxis(float degrees, Vec3 axis);
// The rotation that looks along `forward` with `up` as near to up as it can be.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3{0, 1, 0});
float angleBetween(const Quat& a, const Quat& b);  // degrees

float clamp01(float v);
float lerp(float a, float b, float t);               // t clamped to [0, 1]
float lerpUnclamped(float a, float b, float t);
float moveTowards(float current, float target, float maxDelta);
float repeat(float t, float length);
float pingPong(float t, float length);
float deltaAngle(float current, float target);       // shortest signed difference, degrees
int roundToInt(float v);                             // halves round to even, as the game engine did
bool approximately(float a, float b);

}  // namespace math
}  // namespace vt
