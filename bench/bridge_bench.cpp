// A bridge game, CPU only: the scene is loaded (boot first, not counted) and bridges are laid box
// after box, each held until it reaches the next box's centre, for 40 boxes; then a fall, the revive
// dialog declined and the game-over window. Counters: us_per_frame
// over the game's frames, the frames, and the draw calls of the busiest frame (goal: at most 100).
// The per-frame instruction budget (0.75 M) is measured with callgrind on
// `vantrel --headless --scene Scene_RollerMode --autoplay bridge`.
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
#include "game/bridge/BoxItem.h"
#include "game/bridge/GameRollerModeManager.h"
#include "game/foundation/GameDate.h"
#include "game/bridge/UIRollerModeManager.h"
#include "game/scenes/GameScenes.h"

namespace {

// How long the bridge must lie to end on the next box's centre.
float centreLength(const GameRollerModeManager& rules) {
    const BoxItem& k = *rules.CurrentBox();
    const BoxItem& n = *rules.NextBox();
    const bool kLeft = k.GetDirInfo() == BoxCenterFlagDirection::LeftDirection;
    vt::Vec3 a = k.transform().localPosition(), b = n.transform().localPosition();
    a.y = b.y = 0.0f;
    const float departure = kLeft ? k.GetTopScale().z : k.GetTopScale().x;
    return glm::length(b - a) - departure * 0.5f;
}

}  // namespace

static void BM_BridgeGame(benchmark::State& state) {
    RoundMeter meter;
    int windowsSeen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchGame game("Scene_RollerMode");
        vt::Engine& engine = game.engine;
        vt::HeadlessDriver& driver = game.driver;
        driver.stepUntil([] { return GameRollerModeManager::instance != nullptr; }, 2000);
        GameDate::firstStartGameVantrel = false;
        GameRollerModeManager& rules = *GameRollerModeManager::instance;
        rules.Reset();
        driver.step();
        state.ResumeTiming();
        meter.start(engine);
        const vt::Vec2 field{200.0f, 400.0f};
        for (int i = 0; i < 60 * 300 && rules._stepHasPassed < 40 && !rules.HasFallen(); ++i) {
            if (rules._whetherCanChangeBridgeLength && !rules._flagTouchScreen) {
                driver.touchBegan(0, field);
            } else if (rules._flagTouchScreen && rules.CurrentBox()->GetBridgeLength() >= centreLength(rules)) {
                driver.touchEnded(0, field);
            }
            driver.step();
            meter.frameDrawn();
        }
        // Then a fall, the revive dialog declined and the game-over window: the busiest windows.
        driver.touchBegan(0, field);
        driver.step();
        driver.touchEnded(0, field);
        for (int i = 0; i < 60 * 8; ++i) {
            UIRollerModeManager* screen = UIRollerModeManager::instance;
            if (screen && screen->dialogOpen() && !screen->dialogDecided() && i > 60 * 4) screen->Dialoge_BackBtnClick();
            driver.step();
            meter.frameDrawn();
            if (screen && screen->dialogOpen()) windowsSeen |= 1;
            if (screen && screen->lastReward() > 0) windowsSeen |= 2;
        }
        meter.stop(engine);
        state.PauseTiming();
        if (rules._stepHasPassed < 40 || windowsSeen != 3) {
            state.SkipWithError("the game did not reach 40 boxes, its dialog and its game over");
            break;
        }
        state.ResumeTiming();
    }
    meter.report(state);
}
BENCHMARK(BM_BridgeGame)->Unit(benchmark::kMillisecond);
