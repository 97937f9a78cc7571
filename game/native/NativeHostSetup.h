#pragma once
// Chooses the game's native host: "none" (nothing answers, as on a plain desktop), "sim" (the
// simulated Android host, selling the game's products; its purchases and boards are kept in the data
// folder; SimulatedHostView shows its adverts, toasts and shakes) or "sim:hostile" (the same host
// answering twice, late, out of order or not at all; `seed` rolls its dice). A replayed run takes the host's answers from its recording, so the simulated host then
// only stands in for the phone and answers nothing itself.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/host/SimulatedHostConfig.h"

namespace vt {
class Engine;
}

class NativeHostSetup {
public:
    static constexpr const char* kSimStateFile = "simulated-host.json";

    // Call with `engine` current, before the first scene loads.
    // True when `kind` is known (an unknown one is logged and gets the null host).
    static bool install(vt::Engine& engine, std::string_view kind, const std::filesystem::path& dataDir, bool replaying,
                        std::uint32_t seed = 1);

    // The simulated host's catalogue: the eleven products with made-up prices.
    static vt::SimulatedHostConfig simulatedConfig(const std::filesystem::path& dataDir);
};
