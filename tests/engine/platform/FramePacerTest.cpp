#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/FramePacer.h"

namespace vt {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

struct PaceCase {
    const char* name;
    std::chrono::microseconds frameTakes;  // how long each frame runs before its swap returns
    int frames;
    Clock::duration totalAtLeast;
};

// Frames that end early wait for their deadline, one display period apart; slow frames never wait,
// and a late frame is not followed by a rush of short ones. Simulated time only.
TEST(FramePacer, FramesEndNoSoonerThanOneDisplayPeriodApart) {
    const FramePacer probe(60);
    const auto period = probe.period();
    EXPECT_NEAR(std::chrono::duration<double>(period).count(), 1.0 / 60.0, 1e-6);
    const PaceCase cases[] = {
        {"unpaced swaps (Xvfb)", 50us, 600, 599 * period},
        {"half a period", std::chrono::duration_cast<std::chrono::microseconds>(period / 2), 100, 99 * period},
        {"slower than the display", 40000us, 50, std::chrono::duration_cast<Clock::duration>(50 * 40000us)},
    };
    for (const PaceCase& c : cases) {
        FramePacer pacer(60);
        Clock::time_point now{};
        Clock::time_point previousEnd{};
        for (int i = 0; i < c.frames; ++i) {
            now += c.frameTakes;
            const Clock::time_point end = pacer.frameEnded(now);
            EXPECT_GE(end, now) << c.name;
            if (i > 0) {
                EXPECT_GE(end - previousEnd, std::min<Clock::duration>(period, c.frameTakes)) << c.name;
            }
            now = end;
            previousEnd = end;
        }
        EXPECT_GE(now - Clock::time_point{}, c.totalAtLeast) << c.name;
        EXPECT_LE(now - Clock::time_point{}, c.totalAtLeast + period + c.frameTakes) << c.name;
    }
}

TEST(FramePacer, ALateFrameStartsTheCountAgain) {
    FramePacer pacer(60);
    Clock::time_point now{};
    now = pacer.frameEnded(now);
    now += 200ms;  // a hitch
    EXPECT_EQ(pacer.frameEnded(now), now);
    now += 1ms;
    EXPECT_EQ(pacer.frameEnded(now), now - 1ms + pacer.period());
}

TEST(FramePacer, AnUnknownDisplayRateIsSixty) {
    for (const int hertz : {0, -3, 1, 100000}) {
        EXPECT_EQ(FramePacer(hertz).period(), FramePacer(60).period()) << hertz;
    }
    EXPECT_LT(FramePacer(144).period(), FramePacer(60).period());
}

}  // namespace
}  // namespace vt
