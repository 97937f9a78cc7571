/*
 * Keeps key frames sorted by time in separate tracks and blends between the two keys around a
 * given moment. The key adders insert in order, and length() and the samplers rely on that order
 * to find a track's ends and neighbours. Outside its keys a track holds its first or last value,
 * so the samplers hand the segment search just times strictly between the ends.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

namespace vt {
namespace {

template <class Key>
void insertSorted(std::vector<Key>& keys, Key key) {
    // A key with the same time as an existing one goes after it, so two keys at one time make a
    // jump in the order they were added.
    auto at = std::upper_bound(keys.begin(), keys.end(), key.time, [](float t, const Key& k) { return t < k.time; });
    keys.insert(at, key);
}

// The pair of keys around `t` and how far between them it lies.
template <class Key>
std::size_t segment(const std::vector<Key>& keys, float t, float& fraction) {
    // Needs at least two keys. With keys at 0, 1 and 3 and t = 2, i stops at 2 and the fraction is
    // (2 - 1) / 2 = 0.5.
    std::size_t i = 1;
    while (i + 1 < keys.size() && keys[i].time < t) ++i;
    const float span = keys[i].time - keys[i - 1].time;
    fraction = span > 0.0f ? std::clamp((t - keys[i - 1].time) / span, 0.0f, 1.0f) : 1.0f;
    return i;
}

}  // namespace

AnimationClip& AnimationClip::positionKey(float t, Vec3 v) {
    insertSorted(position, Vec3Key{t, v});
    return *this;
}
AnimationClip& AnimationClip::rotationKey(float t, Vec3 v) {
    insertSorted(rotation, Vec3Key{t, v});
    return *this;
}
AnimationClip& AnimationClip::scaleKey(float t, Vec3 v) {
    insertSorted(scale, Vec3Key{t, v});
    return *this;
}
AnimationClip& AnimationClip::alphaKey(float t, float a) {
    insertSorted(alpha, FloatKey{t, a});
    return *this;
}

float AnimationClip::length() const {
    float end = 0.0f;
    for (const auto* track : {&position, &rotation, &scale}) {
        if (!track->empty()) end = std::max(end, track->back().time);
    }
    if (!alpha.empty()) end = std::max(end, alpha.back().time);
    return end;
}

float AnimationClip::shape(float f) const {
    return interpolation == Interpolation::Smooth ? f * f * (3.0f - 2.0f * f) : f;
}

Vec3 AnimationClip::sample(const std::vector<Vec3Key>& keys, float t) const {
    // An empty track gives zero, for scale too, so callers must check for keys first.
    if (keys.empty()) return Vec3{0.0f};
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    float f = 0.0f;
    const std::size_t i = segment(keys, t, f);
    return glm::mix(keys[i - 1].value, keys[i].value, shape(f));
}

float AnimationClip::sampleAlpha(float t) const {
    if (alpha.empty()) return 1.0f;
    if (alpha.size() == 1 || t <= alpha.front().time) return alpha.front().value;
    if (t >= alpha.back().time) return alpha.back().value;
    float f = 0.0f;
    const std::size_t i = segment(alpha, t, f);
    return math::lerpUnclamped(alpha[i - 1].value, alpha[i].value, shape(f));
}

}  // namespace vt
