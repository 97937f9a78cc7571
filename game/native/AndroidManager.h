#pragma once
// The one receiver of the native host's answers: the host calls its methods by name with one text
// (Application::sendMessage("AndroidManager", method, text)). Made by the boot every time, it
// survives scene changes; on Android it keeps the host's activity the profile's calls go to.
#include <string_view>

#include "engine/core/Behaviour.h"

namespace vt {
class NativeHost;
}

class AndroidManager final : public vt::Behaviour {
public:
    static inline AndroidManager* instance = nullptr;

    // The object's name, which the host addresses.
    static constexpr std::string_view kObjectName = "AndroidManager";

    // On Android: the host's activity (the engine's bridge to it); otherwise none.
    vt::NativeHost* currentActivity = nullptr;

    // The host's answers, by method name.
    bool OnMessage(std::string_view method, std::string_view text) override;

    // The answers the host may send (each taking one text, ignored by some).
    static bool isHostCallback(std::string_view method);

protected:
    void Awake() override;
    void OnDestroy() override;
};
