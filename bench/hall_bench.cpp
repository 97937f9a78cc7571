// The hall, CPU only (the boot and the hall's fade-in are not counted).
//   BM_HallIdle              the main window with the snow falling and the gift shaking, ten seconds:
//                            us_per_frame, the slowest frame, and the draw calls of the busiest frame
//                            (goal: at most 30).
//   BM_LevelChooserScroll    the level chooser dragged from its first row to its last and back, a
//                            finger stroke after another: us_per_frame, the slowest frame (goal: far
//                            inside a phone's 16.7 ms, and the per-frame budget) and draw calls.
//   BM_LotterySpin           the lottery window's wheel spun five times, a press on its play button
//                            as soon as the last prize has gone: us_per_frame and the slowest frame.
// The instruction budgets of these runs (idle hall 0.10 M a frame, 0.05 M without the snow, lottery
// 0.30 M, chooser scroll 0.50 M) are counted by scripts/frame-instructions, which ./scripts/bench
// runs after these when valgrind is there.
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
#include "engine/ui/UI.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/GameUtility.h"
#include "game/hall/HallLotteryController.h"
#include "game/hall/MainSceneUIController.h"
#include "game/scenes/GameScenes.h"

namespace {

double hallThreadCpuUs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

struct FrameFigures {
    double totalUs = 0.0;
    double slowestUs = 0.0;
    std::uint64_t frames = 0;
    int drawCalls = 0;

    void step(vt::HeadlessDriver& driver) {
        const double start = hallThreadCpuUs();
        driver.step();
        const double us = hallThreadCpuUs() - start;
        totalUs += us;
        slowestUs = std::max(slowestUs, us);
        ++frames;
        drawCalls = std::max(drawCalls, vt::Renderer::instance().drawCallsLastFrame());
    }
    void report(benchmark::State& state) const {
        state.counters["us_per_frame"] = totalUs / static_cast<double>(std::max<std::uint64_t>(1, frames));
        state.counters["slowest_frame_us"] = slowestUs;
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["draw_calls"] = drawCalls;
    }
};

// A booted hall on a profile whose free gift is ready, the fade run out.
bool bootHall(vt::Engine& engine, vt::HeadlessDriver& driver) {
    vt::Prefs::close();
    vt::Prefs::DeleteAll();
    GameDate::resetToDefaults();
    GameDate::init();
    GameDate::saveCanGetFreeTickets(true);
    registerGameScenes(engine, "");
    engine.loadSceneNow(bootSceneName());
    if (!driver.stepUntil([&engine] { return engine.activeSceneName() == "Scene_Hall"; }, 2000)) return false;
    driver.step(60);
    return MainSceneUIController::instance != nullptr;
}

}  // namespace

static void BM_HallIdle(benchmark::State& state) {
    vt::Resources::setAssetsDir(VANTREL_ASSETS);
    vt::Log::setLevel(vt::LogLevel::Warning);
    FrameFigures figures;
    for (auto _ : state) {
        state.PauseTiming();
        vt::Engine engine;
        vt::HeadlessDriver driver(engine);
        if (!bootHall(engine, driver)) {
            state.SkipWithError("the boot never reached the hall");
            break;
        }
        figures = FrameFigures{};
        state.ResumeTiming();
        for (int i = 0; i < 600; ++i) figures.step(driver);
    }
    vt::Log::setLevel(vt::LogLevel::Info);
    vt::Log::setDebugEnabled(true);
    figures.report(state);
}
BENCHMARK(BM_HallIdle)->Unit(benchmark::kMillisecond);

static void BM_LevelChooserScroll(benchmark::State& state) {
    vt::Resources::setAssetsDir(VANTREL_ASSETS);
    vt::Log::setLevel(vt::LogLevel::Warning);
    FrameFigures figures;
    int strokes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vt::Engine engine;
        vt::HeadlessDriver driver(engine);
        if (!bootHall(engine, driver)) {
            state.SkipWithError("the boot never reached the hall");
            break;
        }
        MainSceneUIController& hall = *MainSceneUIController::instance;
        hall.Hall_CrazyBtnClick();
        driver.stepSeconds(1.0);
        vt::GameObject* frame = GameUtility::FindDeepChild(hall.GameWindow_LevelChoose, "GridFrame");
        vt::GameObject* last = GameUtility::FindDeepChild(hall.GameWindow_LevelChoose, "Lvl_254");
        vt::GameObject* first = GameUtility::FindDeepChild(hall.GameWindow_LevelChoose, "Lvl_0");
        if (!frame || !last || !first) {
            state.SkipWithError("the level chooser is not built");
            break;
        }
        figures = FrameFigures{};
        strokes = 0;
        state.ResumeTiming();
        const vt::Vec2 centre = vt::UI::screenPointOf(*frame);
        // Strokes up until the last level shows, then down until the first one does.
        for (const float dir : {1.0f, -1.0f}) {
            vt::GameObject* target = dir > 0 ? last : first;
            const auto inView = [target] {
                const auto* panel = target->getComponentInParent<vt::UIPanel>();
                return panel && panel->isVisible(target->transform().position());
            };
            for (int s = 0; s < 80 && !inView(); ++s) {
                const vt::Vec2 from = centre - vt::Vec2{0.0f, dir * 220.0f};
                const vt::Vec2 to = centre + vt::Vec2{0.0f, dir * 220.0f};
                driver.touchBegan(0, from);
                for (int f = 1; f <= 12; ++f) {
                    driver.touchMoved(0, from + (to - from) * (static_cast<float>(f) / 12.0f));
                    figures.step(driver);
                }
                driver.touchEnded(0, to);
                for (int f = 0; f < 20; ++f) figures.step(driver);
                ++strokes;
            }
            for (int f = 0; f < 90; ++f) figures.step(driver);
        }
    }
    vt::Log::setLevel(vt::LogLevel::Info);
    vt::Log::setDebugEnabled(true);
    figures.report(state);
    state.counters["strokes"] = strokes;
}
BENCHMARK(BM_LevelChooserScroll)->Unit(benchmark::kMillisecond);

static void BM_LotterySpin(benchmark::State& state) {
    vt::Resources::setAssetsDir(VANTREL_ASSETS);
    vt::Log::setLevel(vt::LogLevel::Warning);
    FrameFigures figures;
    int spins = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vt::Engine engine;
        vt::HeadlessDriver driver(engine);
        if (!bootHall(engine, driver)) {
            state.SkipWithError("the boot never reached the hall");
            break;
        }
        GameDate::saveToTalLottery(5);
        MainSceneUIController::instance->Hall_LotteryBtnClick();
        driver.stepSeconds(1.5);
        HallLotteryController* lottery = HallLotteryController::instance;
        vt::GameObject* play = lottery && lottery->Lottery_PlayBtn ? &lottery->Lottery_PlayBtn->gameObject() : nullptr;
        if (!play) {
            state.SkipWithError("the lottery window is not built");
            break;
        }
        figures = FrameFigures{};
        spins = 0;
        state.ResumeTiming();
        for (int spin = 0; spin < 5; ++spin) {
            const vt::Vec2 at = vt::UI::screenPointOf(*play);
            driver.touchBegan(0, at);
            figures.step(driver);
            driver.touchEnded(0, at);
            figures.step(driver);
            // The turn, the prize's window and its going.
            for (int f = 0; f < 60 * 12 && (lottery->spinning() || f < 30); ++f) figures.step(driver);
            for (int f = 0; f < 60 * 6; ++f) figures.step(driver);
            ++spins;
        }
    }
    vt::Log::setLevel(vt::LogLevel::Info);
    vt::Log::setDebugEnabled(true);
    figures.report(state);
    state.counters["spins"] = spins;
}
BENCHMARK(BM_LotterySpin)->Unit(benchmark::kMillisecond);
