#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

// A behaviour with a little real work per frame, like a spinning prop.
class Spinner : public vt::Behaviour {
public:
    void Update() override { angle += 90.0f * vt::Time::deltaTime(); }
    float angle = 0.0f;
};

// One frame of the loop with 1,000 live behaviours; reports the cost per behaviour update.
void BM_FrameLoop(benchmark::State& state) {
    constexpr int kBehaviours = 1000;
    vt::Engine engine;
    for (int i = 0; i < kBehaviours; ++i) vt::GameObject::create("spinner")->addComponent<Spinner>();
    engine.frame(1.0 / 60.0);
    double totalNs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.frame(1.0 / 60.0);
        totalNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ns_per_update"] = totalNs / (static_cast<double>(state.iterations()) * kBehaviours);
}
BENCHMARK(BM_FrameLoop);

}  // namespace
