#include "app/bots/WindowReader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
// Looked at in consecutive frames: a longer gap means the window closed and opened again.
constexpr double kGapSeconds = 0.25;
}  // namespace

bool WindowReader::hasRead(const vt::GameObject& window) {
    const double now = vt::Time::unscaledTimeAsDouble();
    Seen& s = seen_[window.name()];
    if (s.last < 0.0 || now - s.last > kGapSeconds) s.first = now;
    s.last = now;
    return now - s.first >= kReadSeconds;
}
