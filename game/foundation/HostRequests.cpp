#include "game/foundation/HostRequests.h"

#include "engine/core/Time.h"

namespace {

std::size_t slot(HostRequests::Kind kind) { return static_cast<std::size_t>(kind); }

}  // namespace

void HostRequests::opened(Kind kind) { openedAt_[slot(kind)] = vt::Time::unscaledTimeAsDouble(); }

void HostRequests::answered(Kind kind) { openedAt_[slot(kind)] = -1.0; }

bool HostRequests::isOpen(Kind kind) {
    const double at = openedAt_[slot(kind)];
    if (at < 0.0) return false;
    const double now = vt::Time::unscaledTimeAsDouble();
    // A clock that went back belongs to another run: nothing of it is waited for.
    if (now < at || now - at >= kTimeoutSeconds[slot(kind)]) {
        openedAt_[slot(kind)] = -1.0;
        return false;
    }
    return true;
}

void HostRequests::clear() { openedAt_.fill(-1.0); }
