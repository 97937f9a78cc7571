/*
 * Forwards the static time calls to the current engine and keeps no state of its own, so values
 * follow whichever engine is current at the call. The engine's clocks are doubles; the float
 * getters narrow them.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace vt {

float Time::deltaTime() { return Engine::current().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::current().unscaledDeltaTime(); }
// Float steps widen as the clock grows: past 131072 seconds (about 36 hours) they are 1/64 second.
// Use timeAsDouble for long runs or small differences.
float Time::time() { return static_cast<float>(Engine::current().time()); }
float Time::unscaledTime() { return static_cast<float>(Engine::current().unscaledTime()); }
double Time::timeAsDouble() { return Engine::current().time(); }
double Time::unscaledTimeAsDouble() { return Engine::current().unscaledTime(); }
float Time::fixedDeltaTime() { return Engine::current().fixedDeltaTime(); }
void Time::setFixedDeltaTime(float seconds) { Engine::current().setFixedDeltaTime(seconds); }
float Time::timeScale() { return Engine::current().timeScale(); }
void Time::setTimeScale(float scale) { Engine::current().setTimeScale(scale); }
std::uint64_t Time::frameCount() { return Engine::current().frameCount(); }
// The same clock as unscaledTime.
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::current().unscaledTime()); }
bool Time::inFixedStep() { return Engine::current().inFixedStep(); }

}  // namespace vt
