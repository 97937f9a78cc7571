// The tween system with 1,000 tweens running at once, of the kinds the game uses: ping-pong slides,
// one-axis moves, turns, scales, punches and value tweens. Reports the cost of one tween's update.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

// Builds 1,000 endless tweens of mixed kinds, runs one frame ahead of the timed loop, then divides
// the measured frame time by the tween count. The result covers all of engine.frame, so the cost
// of a frame with these objects in it is shared out among the tweens.
void BM_Tweens(benchmark::State& state) {
    constexpr int kTweens = 1000;
    vt::Engine engine;
    // One slot for each value tween, which keeps a raw pointer into this vector, so it must not
    // grow once the loop starts. The highest index used is 995 / 6 = 165, within the 167 slots.
    std::vector<float> alphas(kTweens / 6 + 1, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        vt::Transform& t = vt::GameObject::create("tweened")->transform();
        // Durations run from 0.5 to 1.499 s, so the loops drift apart and their ends do not all
        // fall in one frame.
        const float d = 0.5f + 0.001f * static_cast<float>(i);
        switch (i % 6) {
            case 0:
                vt::Tweens::localMove(t, {1, 0, 1}, d).setEase(vt::Ease::Linear).setLoops(-1, vt::LoopType::Yoyo);
                break;
            case 1:
                vt::Tweens::localMoveX(t, -3, d).setEase(vt::Ease::OutBounce).setLoops(-1, vt::LoopType::Yoyo);
                break;
            case 2:
                vt::Tweens::localRotate(t, {0, 0, -1080}, d, vt::RotateMode::FullTurn)
                    .setEase(vt::Ease::InOutQuad)
                    .setLoops(-1);
                break;
            case 3:
                vt::Tweens::localRotate(t, {0, -90, 0}, d).setLoops(-1, vt::LoopType::Yoyo);
                break;
            case 4:
                vt::Tweens::punchScale(t, {0.3f, 0.3f, 0.3f}, d).setLoops(-1);
                break;
            default: {
                float* alpha = &alphas[static_cast<std::size_t>(i / 6)];
                vt::Tweens::value(1, 0, d, [alpha](float a) { *alpha = a; }).setLoops(-1, vt::LoopType::Yoyo);
                break;
            }
        }
    }
    engine.frame(1.0 / 60.0);
    // The final division assumes exactly kTweens, so any other count would give a wrong figure per
    // tween.
    if (vt::Tweens::activeCount() != kTweens) {
        state.SkipWithError("not every tween is running");
        return;
    }
    double totalNs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.frame(1.0 / 60.0);
        totalNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    benchmark::DoNotOptimize(alphas.data());
    // A mean frame of 50,000 ns would give 50 ns per tween.
    state.counters["ns_per_tween"] = totalNs / (static_cast<double>(state.iterations()) * kTweens);
}
BENCHMARK(BM_Tweens);

}  // namespace
