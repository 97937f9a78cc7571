/*
 * Ticks the installed host with unscaled time, so its delayed answers ignore the time scale.
 */
#include "engine/host/HostSystem.h"

#include "engine/core/Time.h"

namespace vt {

void HostSystem::beginFrame() {
    if (host_) host_->update(Time::unscaledDeltaTime());
}

}  // namespace vt
