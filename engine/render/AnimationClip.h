#pragma once
// Key frames over time on an object's local position, rotation (Euler degrees, interpolated as
// angles, so 0 → 360 is a full turn) and scale, and on the alpha of its renderers' materials. A track
// with no keys leaves that property alone. `relative` clips move the object from where it stood when
// the clip began (shakes, pops): position and rotation keys are added to that pose, scale keys
// multiply it.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace vt {

enum class AnimationWrap : std::uint8_t { Once, Loop, PingPong };
enum class Interpolation : std::uint8_t { Linear, Smooth };

struct Vec3Key {
    float time = 0.0f;
    Vec3 value{0.0f};
};

struct FloatKey {
    float time = 0.0f;
    float value = 0.0f;
};

class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string clipName, AnimationWrap wrapMode = AnimationWrap::Once)
        : name(std::move(clipName)), wrap(wrapMode) {}

    std::string name;
    AnimationWrap wrap = AnimationWrap::Once;
    // Linear moves at an even pace between keys; smooth eases out of each key and into the next.
    Interpolation interpolation = Interpolation::Linear;
    bool relative = false;
    std::vector<Vec3Key> position;
    std::vector<Vec3Key> rotation;
    std::vector<Vec3Key> scale;
    std::vector<FloatKey> alpha;

    // Keys may be added in any order; they are kept sorted by time.
    AnimationClip& positionKey(float t, Vec3 v);
    AnimationClip& rotationKey(float t, Vec3 eulerDegrees);
    AnimationClip& scaleKey(float t, Vec3 v);
    AnimationClip& alphaKey(float t, float a);

    // The time of the last key of any track.
    float length() const;

    // Values at `t` seconds into the clip (clamped to the tracks' ends).
    Vec3 samplePosition(float t) const { return sample(position, t); }
    Vec3 sampleRotation(float t) const { return sample(rotation, t); }
    Vec3 sampleScale(float t) const { return sample(scale, t); }
    float sampleAlpha(float t) const;

private:
    Vec3 sample(const std::vector<Vec3Key>& keys, float t) const;
    float shape(float f) const;
};

}  // namespace vt
