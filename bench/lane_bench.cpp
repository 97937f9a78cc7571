// A classic lane round, CPU only: the lane is loaded (boot first, not counted) and nine balls are
// flicked up it at the strength that reaches the 30, one as soon as each waits, until the round is
// over. Counters: us_per_frame over the round's frames, the frames, and the draw calls of the busiest
// frame (goal: at most 100). The per-frame instruction budget (1.5 M) is measured with callgrind on
// `vantrel --headless --scene Scene_Game --autoplay classic`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameState.h"
#include "game/lane/BallMoveController.h"
#include "game/lane/GameController.h"
#include "game/scenes/GameScenes.h"

namespace {

double laneThreadCpuUs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

BallMoveController* waitingBall() {
    GameController* round = GameController::instance;
    vt::GameObject* latest = round ? round->Latest_vantrel.get() : nullptr;
    auto* ball = latest ? latest->getComponent<BallMoveController>() : nullptr;
    return ball && ball->ballState == BallMoveController::BALL_STATE_HOLD ? ball : nullptr;
}

}  // namespace

static void BM_LaneClassicRound(benchmark::State& state) {
    vt::Resources::setAssetsDir(VANTREL_ASSETS);
    vt::Log::setLevel(vt::LogLevel::Warning);
    double us = 0.0;
    std::uint64_t frames = 0;
    int drawCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vt::Prefs::close();
        vt::Prefs::DeleteAll();
        GameDate::resetToDefaults();
        vt::Engine engine;
        vt::HeadlessDriver driver(engine);
        registerGameScenes(engine, "Scene_Game");
        engine.loadSceneNow(bootSceneName());
        driver.stepUntil([] { return GameState::state == GameState::State::InGame && waitingBall(); }, 2000);
        state.ResumeTiming();
        const double start = laneThreadCpuUs();
        const std::uint64_t first = engine.frameCount();
        double lastLaunch = -1.0;
        for (int i = 0; i < 60 * 120 && GameState::state != GameState::State::GameOver; ++i) {
            if (waitingBall() && engine.time() - lastLaunch > 0.5) {
                lastLaunch = engine.time();
                driver.swipe({240.0f, 120.0f}, {240.0f, 120.0f + 150.0f}, 6);
                continue;
            }
            driver.step();
            drawCalls = std::max(drawCalls, vt::Renderer::instance().drawCallsLastFrame());
        }
        us += laneThreadCpuUs() - start;
        frames = engine.frameCount() - first;
        state.PauseTiming();
        if (GameState::state != GameState::State::GameOver) {
            state.SkipWithError("the round never ended");
            break;
        }
        state.ResumeTiming();
    }
    vt::Log::setLevel(vt::LogLevel::Info);
    vt::Log::setDebugEnabled(true);
    state.counters["us_per_frame"] = us / static_cast<double>(std::max<std::uint64_t>(1, frames)) /
                                     static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["draw_calls"] = drawCalls;
}
BENCHMARK(BM_LaneClassicRound)->Unit(benchmark::kMillisecond);
