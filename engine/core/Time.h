#pragma once
// Game time of the running engine. `deltaTime` and `time` follow the time scale; the unscaled pair
// follows real (or, headless, simulated real) time. Inside FixedUpdate `deltaTime` is the fixed step.
#include <cstdint>

namespace vt {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float timeScale();
    static void setTimeScale(float scale);
    static std::uint64_t frameCount();
    static float realtimeSinceStartup();
    static bool inFixedStep();
};

}  // namespace vt
