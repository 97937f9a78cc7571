/*
 * Adds up CPU time over every start and stop pair but keeps only the last pair's frame count, so
 * the reported average holds when the iterations play equally many frames.
 */
#include "bench/RoundMeter.h"

#include <algorithm>

#include "bench/BenchGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"

RoundMeter::RoundMeter() {
    vt::Resources::setAssetsDir(VANTREL_ASSETS);
    vt::Log::setLevel(vt::LogLevel::Warning);
}

void RoundMeter::start(const vt::Engine& engine) {
    startUs_ = BenchGame::threadCpuUs();
    firstFrame_ = engine.frameCount();
}

void RoundMeter::stop(const vt::Engine& engine) {
    us_ += BenchGame::threadCpuUs() - startUs_;
    frames_ = engine.frameCount() - firstFrame_;
}

void RoundMeter::frameDrawn() { drawCalls_ = std::max(drawCalls_, vt::Renderer::instance().drawCallsLastFrame()); }

void RoundMeter::report(benchmark::State& state) const {
    vt::Log::setLevel(vt::LogLevel::Info);
    vt::Log::setDebugEnabled(true);
    // Three iterations of 600 frames that took 1,800,000 us in all give 1000. The floor of 1
    // avoids a division by zero when stop was never called.
    state.counters["us_per_frame"] = us_ / static_cast<double>(std::max<std::uint64_t>(1, frames_)) /
                                     static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames_);
    state.counters["draw_calls"] = drawCalls_;
}
