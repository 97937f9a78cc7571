#pragma once
// The game booted headless toward one scene on a fresh profile, as the round benchmarks play it, and
// the thread's CPU clock they time it with.
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessDriver.h"

class BenchGame {
public:
    // Loads the boot scene, which goes on to `scene`; the caller steps the driver.
    explicit BenchGame(const char* scene);

    // Microseconds of CPU this thread has used.
    static double threadCpuUs();

private:
    struct FreshProfile {
        FreshProfile();
    };
    // First, so the stored profile is cleared before the engine starts.
    FreshProfile fresh_;

public:
    vt::Engine engine;
    vt::HeadlessDriver driver{engine};
};
