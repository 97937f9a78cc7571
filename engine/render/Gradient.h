#pragma once
// Colour over a 0..1 span, linear between keys (sorted by time); one key is a constant colour, none is
// white.
#include <vector>

#include "engine/core/Math.h"

namespace vt {

struct GradientKey {
    float time = 0.0f;
    Color color = Color::white();
};

class Gradient {
public:
    Gradient() = default;
    Gradient(Color start, Color end) : keys_{{0.0f, start}, {1.0f, end}} {}
    explicit Gradient(std::vector<GradientKey> keys);

    Color evaluate(float t) const;
    const std::vector<GradientKey>& keys() const { return keys_; }

private:
    std::vector<GradientKey> keys_;
};

}  // namespace vt
