#pragma once
// What the round benchmarks measure alike: the thread's CPU time and the frames of each iteration's
// timed part (after its boot), the draw calls of the busiest frame, and the counters reported from
// them: us_per_frame (the summed CPU over the last iteration's frames, per iteration), frames and
// draw_calls. While a benchmark runs the log shows warnings only.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace vt {
class Engine;
}

class RoundMeter {
public:
    // Points the game at its assets and quiets the log.
    RoundMeter();

    // The timed part of one iteration begins, and ends.
    void start(const vt::Engine& engine);
    void stop(const vt::Engine& engine);
    // After each measured frame: keeps the busiest frame's draw calls.
    void frameDrawn();

    // The log as it was, and the counters.
    void report(benchmark::State& state) const;

private:
    double us_ = 0.0;
    std::uint64_t frames_ = 0;
    int drawCalls_ = 0;
    double startUs_ = 0.0;
    std::uint64_t firstFrame_ = 0;
};
