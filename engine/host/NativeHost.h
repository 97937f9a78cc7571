#pragma once
// The bridge to the native host that serves adverts, billing, leaderboards, message boxes and
// vibration on a phone. The game calls it two ways: the Android activity, a method by name with no
// argument, one text or an int array; and iOS entries by name. The host answers later, on the main
// thread, as Application::sendMessage(receiver, method, text).
//
// Each engine has its own host (installed by the game, or by a test); with none installed every call
// goes to the null host, which does nothing, as on a plain desktop.
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/host/HostCall.h"

namespace vt {

class Engine;

class NativeHost {
public:
    NativeHost() = default;
    virtual ~NativeHost() = default;
    NativeHost(const NativeHost&) = delete;
    NativeHost& operator=(const NativeHost&) = delete;

    // ---- the Android activity ----
    void callActivity(std::string_view method) { handle(HostCall::android(method)); }
    void callActivity(std::string_view method, std::string_view text) { handle(HostCall::android(method, text)); }
    void callActivity(std::string_view method, std::span<const int> values) {
        handle(HostCall::android(method, values));
    }

    // ---- iOS entries ----
    void callIOS(std::string_view entry) { handle(HostCall::ios(entry)); }
    void callIOS(std::string_view entry, std::string_view text) { handle(HostCall::ios(entry, text)); }
    // An entry that answers yes or no ("ActivateIsProductAvailable").
    bool askIOS(std::string_view entry) { return handleQuestion(HostCall::ios(entry)); }

    // "none", "recording", "sim".
    virtual const char* kind() const = 0;
    // The platform this host stands for when it is not the machine's own (the simulated host is an
    // Android phone); installing it makes Application::platform() report that.
    virtual std::optional<RuntimePlatform> presentsAs() const { return std::nullopt; }
    // Once per frame, before the frame's messages are delivered, with the frame's unscaled seconds:
    // a host that answers later counts down here.
    virtual void update(float unscaledDeltaTime) { (void)unscaledDeltaTime; }

    // The host of the running engine; the null host when none was installed or no engine runs.
    static NativeHost& current();
    // Makes `host` the engine's host (the one before is dropped) and returns it.
    static NativeHost& install(Engine& engine, std::unique_ptr<NativeHost> host);

protected:
    virtual void handle(const HostCall& call) = 0;
    virtual bool handleQuestion(const HostCall& call) = 0;
};

}  // namespace vt
