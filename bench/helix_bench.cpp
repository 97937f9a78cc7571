// A helix round, CPU only: the scene is loaded (boot first, not counted) and the helix bot plays level
// 1 from the full tower of 21 floors down to the goal and the pass-level window. Counters:
// us_per_frame over the round's frames, the frames, the draw calls of the first frame (every floor
// standing) and of the busiest frame (goal: at most 100). The per-frame instruction budget (0.75 M)
// is measured with callgrind on `vantrel --headless --scene Scene_Helix --autoplay helix:1`.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/bots/HelixBot.h"
#include "bench/BenchGame.h"
#include "bench/RoundMeter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameState.h"
#include "game/helix/Helix_GameController.h"
#include "game/scenes/GameScenes.h"

static void BM_HelixRound(benchmark::State& state) {
    RoundMeter meter;
    int fullTowerCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchGame game("Scene_Helix");
        vt::Engine& engine = game.engine;
        vt::HeadlessDriver& driver = game.driver;
        driver.stepUntil([] { return Helix_GameController::instance != nullptr; }, 2000);
        driver.step();
        fullTowerCalls = vt::Renderer::instance().drawCallsLastFrame();
        HelixBot bot(HelixBot::Plan::Level, 1);
        state.ResumeTiming();
        meter.start(engine);
        for (int i = 0; i < 60 * 120 && !bot.finished(); ++i) {
            bot.beforeFrame();
            driver.step();
            meter.frameDrawn();
        }
        meter.stop(engine);
        state.PauseTiming();
        if (!bot.finished()) {
            state.SkipWithError("the bot did not pass level 1");
            break;
        }
        state.ResumeTiming();
    }
    meter.report(state);
    state.counters["draw_calls_full_tower"] = fullTowerCalls;
}
BENCHMARK(BM_HelixRound)->Unit(benchmark::kMillisecond);
