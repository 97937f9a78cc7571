#pragma once
// A small world for tween tests: an engine, one object, and a clock that steps in exact binary
// fractions of a second, so "after 1 s" means exactly that.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace vt::testing {

constexpr double kStep = 1.0 / 64.0;

class TweenWorld : public ::testing::Test {
protected:
    // Advances whole frames of kStep real seconds.
    void run(double seconds) {
        const auto frames = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < frames; ++i) engine.frame(kStep);
    }
    Transform& box() { return object->transform(); }

    Engine engine;
    GameObject* object = GameObject::create("Box");
};

inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Degrees between two orientations.
inline float degreesApart(const Quat& a, const Quat& b) { return math::angleBetween(a, b); }

}  // namespace vt::testing
