// Boot to an interactive hall, CPU only: a fresh engine runs the boot scene (long-lived objects, the
// 37 clips read from the assets, the three tables, the whole profile on a first start) and the loading
// sequence until the hall is active. The frames of the display's own waits cost next to nothing and
// are counted too; the hall is built whole (every window, the 255 levels and 82 gifts of the chooser).
// Goal: at most 10 ms of CPU.
#include <benchmark/benchmark.h>

#include <ctime>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/foundation/GameDate.h"
#include "game/scenes/GameScenes.h"

namespace {

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace

static void BM_BootToHall(benchmark::State& state) {
    vt::Resources::setAssetsDir(VANTREL_ASSETS);
    vt::Log::setLevel(vt::LogLevel::Warning);
    double cpuMs = 0.0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vt::Prefs::close();
        vt::Prefs::DeleteAll();
        GameDate::resetToDefaults();
        vt::AudioClip::clearCache();
        state.ResumeTiming();
        const double start = threadCpuMs();
        {
            vt::Engine engine;
            registerGameScenes(engine, "");
            engine.loadSceneNow(bootSceneName());
            vt::HeadlessDriver driver(engine);
            const bool reached = driver.stepUntil([&engine] { return engine.activeSceneName() == "Scene_Hall"; }, 2000);
            frames = engine.frameCount();
            cpuMs += threadCpuMs() - start;
            state.PauseTiming();
            if (!reached) {
                state.SkipWithError("the boot never reached the hall");
                break;
            }
        }
        state.ResumeTiming();
    }
    vt::Log::setLevel(vt::LogLevel::Info);
    vt::Log::setDebugEnabled(true);
    state.counters["boot_cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_BootToHall)->Unit(benchmark::kMillisecond);
