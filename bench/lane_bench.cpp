// A classic lane round, CPU only: the lane is loaded (boot first, not counted) and nine balls are
// flicked up it at the strength that reaches the 30, one as soon as each waits, until the round is
// over. Counters: us_per_frame over the round's frames, the frames, and the draw calls of the busiest
// frame (goal: at most 100). The per-frame instruction budget (1.5 M) is measured with callgrind on
// `vantrel --headless --scene Scene_Game --autoplay classic`.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/BenchGame.h"
#include "bench/RoundMeter.h"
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
#include "game/hall/MainSceneUIController.h"
#include "game/lane/GameController.h"
#include "game/scenes/GameScenes.h"
#include "game/lane/GameSceneUIController.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"

namespace {

BallMoveController* waitingBall() {
    GameController* round = GameController::instance;
    vt::GameObject* latest = round ? round->Latest_vantrel.get() : nullptr;
    auto* ball = latest ? latest->getComponent<BallMoveController>() : nullptr;
    return ball && ball->ballState == BallMoveController::BALL_STATE_HOLD ? ball : nullptr;
}

// Steps until the round runs and its first ball waits to be flicked.
void untilFirstBall(vt::HeadlessDriver& driver) {
    driver.stepUntil([] { return GameState::state == GameState::State::InGame && waitingBall(); }, 2000);
}

}  // namespace

static void BM_LaneClassicRound(benchmark::State& state) {
    RoundMeter meter;
    for (auto _ : state) {
        state.PauseTiming();
        BenchGame game("Scene_Game");
        vt::Engine& engine = game.engine;
        vt::HeadlessDriver& driver = game.driver;
        untilFirstBall(driver);
        state.ResumeTiming();
        meter.start(engine);
        double lastLaunch = -1.0;
        for (int i = 0; i < 60 * 120 && GameState::state != GameState::State::GameOver; ++i) {
            if (waitingBall() && engine.time() - lastLaunch > 0.5) {
                lastLaunch = engine.time();
                driver.swipe({240.0f, 120.0f}, {240.0f, 120.0f + 150.0f}, 6);
                continue;
            }
            driver.step();
            meter.frameDrawn();
        }
        meter.stop(engine);
        state.PauseTiming();
        if (GameState::state != GameState::State::GameOver) {
            state.SkipWithError("the round never ended");
            break;
        }
        state.ResumeTiming();
    }
    meter.report(state);
}
BENCHMARK(BM_LaneClassicRound)->Unit(benchmark::kMillisecond);

// The busiest lane frames with a window open: a round is ended at once, and the frames from the
// game-over window's opening through its ticket count and celebration are measured. Counters: CPU
// per frame over those frames, the busiest frame's draw calls (goal: at most 100) and the UI's share.
static void BM_LaneRoundEndWindow(benchmark::State& state) {
    RoundMeter meter;
    int uiDrawCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchGame game("Scene_Game");
        vt::Engine& engine = game.engine;
        vt::HeadlessDriver& driver = game.driver;
        untilFirstBall(driver);
        GameDate::WhetherHasRateApp = true;  // straight to the window
        GameDate::adsCount = 1;
        GameDate::whetherAdsCacheReady = true;
        GameController& round = *GameController::instance;
        round.Score_Current = 1460;
        round.currentRoundWinTickets = 250;  // a long count: 2 a frame for 125 frames
        round.VantrelCount = 0;
        for (const auto& b : round.AllVantrel) {
            if (b) b->transform().setPosition({0.0f, -3.0f, 0.0f});
        }
        driver.stepUntil([] { return GameSceneUIController::instance && GameSceneUIController::instance->flag_ShowGameOver; }, 600);
        state.ResumeTiming();
        meter.start(engine);
        for (int i = 0; i < 60 * 6; ++i) {
            driver.step();
            meter.frameDrawn();
            uiDrawCalls = std::max(uiDrawCalls, vt::UI::system().drawCallCount());
        }
        meter.stop(engine);
    }
    meter.report(state);
    state.counters["ui_draw_calls"] = uiDrawCalls;
}
BENCHMARK(BM_LaneRoundEndWindow)->Unit(benchmark::kMillisecond);

// The lane's load from the hall, as a player starts a classic round: the slowest frame of it (goal:
// 4 ms, a quarter of a 60 Hz frame, pictures painted and all) and the frames it takes. The first
// iteration paints the lane's pictures; those after find them painted, as a second load does.
static void BM_LaneLoad(benchmark::State& state) {
    RoundMeter meter;
    double slowestUs = 0.0;
    std::uint64_t loadFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchGame game("Scene_Hall");
        vt::Engine& engine = game.engine;
        vt::HeadlessDriver& driver = game.driver;
        if (!driver.stepUntil([&engine] { return engine.activeSceneName() == "Scene_Hall"; }, 2000)) {
            state.SkipWithError("the boot never reached the hall");
            break;
        }
        driver.step(60);
        if (!MainSceneUIController::instance) {
            state.SkipWithError("no hall");
            break;
        }
        state.ResumeTiming();
        MainSceneUIController::instance->Hall_ClassicBtnClick();
        const std::uint64_t first = engine.frameCount();
        for (int i = 0; i < 900 && engine.activeSceneName() != "Scene_Game"; ++i) {
            const double start = BenchGame::threadCpuUs();
            driver.step();
            slowestUs = std::max(slowestUs, BenchGame::threadCpuUs() - start);
        }
        loadFrames = engine.frameCount() - first;
        state.PauseTiming();
        if (engine.activeSceneName() != "Scene_Game") {
            state.SkipWithError("the lane never opened");
            break;
        }
        state.ResumeTiming();
    }
    meter.report(state);
    state.counters.erase("us_per_frame");
    state.counters.erase("frames");
    state.counters["slowest_frame_us"] = slowestUs;
    state.counters["load_frames"] = static_cast<double>(loadFrames);
}
BENCHMARK(BM_LaneLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
