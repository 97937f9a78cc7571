/*
 * Blends colours linearly between keys sorted by time, holding the first and last colours outside
 * their range and giving white when there are no keys.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace vt {

Gradient::Gradient(std::vector<GradientKey> keys) : keys_(std::move(keys)) {
    // A stable sort keeps keys of equal time in the order given, so a pair of them makes a
    // predictable hard edge.
    std::stable_sort(keys_.begin(), keys_.end(), [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

Color Gradient::evaluate(float t) const {
    if (keys_.empty()) return Color::white();
    if (t <= keys_.front().time) return keys_.front().color;
    if (t >= keys_.back().time) return keys_.back().color;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const GradientKey& b = keys_[i];
        if (t > b.time) continue;
        const GradientKey& a = keys_[i - 1];
        const float span = b.time - a.time;
        // With keys at 0.2 and 0.6, t = 0.3 gives 0.1 / 0.4 = 0.25.
        const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
        return Color::rgba(a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                           a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f);
    }
    return keys_.back().color;
}

}  // namespace vt
