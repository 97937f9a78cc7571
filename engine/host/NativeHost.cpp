/*
 * Finds and installs the host that belongs to an engine. Lookup falls back to one shared null
 * host, so callers always get a usable reference.
 */
#include "engine/host/NativeHost.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/HostSystem.h"
#include "engine/host/NoneHost.h"

namespace vt {

NativeHost& NativeHost::current() {
    static NoneHost none;
    if (Engine* engine = Engine::currentOrNull()) {
        if (const HostSystem* system = engine->system<HostSystem>(); system && system->host()) return *system->host();
    }
    return none;
}

NativeHost& NativeHost::install(Engine& engine, std::unique_ptr<NativeHost> host) {
    if (!host) host = std::make_unique<NoneHost>();
    // Taken before the pointer is moved into the system below; the object itself stays put.
    NativeHost& installed = *host;
    // A host that names no platform leaves the current setting untouched.
    if (const std::optional<RuntimePlatform> platform = installed.presentsAs()) Application::setPlatform(*platform);
    engine.ensureSystem<HostSystem>().setHost(std::move(host));
    Log::infof("Native host: %s", installed.kind());
    return installed;
}

}  // namespace vt
