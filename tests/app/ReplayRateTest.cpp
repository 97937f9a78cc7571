// A recording keeps the frame rate it was made at: replayed with no --fps of its own, it runs at that
// rate, frame for frame, to the same end.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/RunProcess.h"

namespace vt::testing {
namespace {

TEST(ReplayRate, ARecordingMadeAtAnotherFrameRateReplaysAtThatRate) {
    for (const int fps : {30, 90}) {
        SCOPED_TRACE(fps);
        const auto dir = freshDir("replay-rate-" + std::to_string(fps));
        const auto rec = runVantrel({"--headless", "--fps", std::to_string(fps), "--seconds", "6", "--scene", "Scene_Game",
                                     "--autoplay", "classic", "--record", (dir / "run.rec").string(), "--data-dir",
                                     (dir / "d1").string(), "--report", (dir / "a.json").string()},
                                    dir);
        ASSERT_EQ(rec.exitCode, 0) << rec.err;
        const auto rep = runVantrel({"--headless", "--replay", (dir / "run.rec").string(), "--data-dir",
                                     (dir / "d2").string(), "--report", (dir / "b.json").string()},
                                    dir);
        ASSERT_EQ(rep.exitCode, 0) << rep.err;
        const auto a = readJson(dir / "a.json");
        const auto b = readJson(dir / "b.json");
        EXPECT_EQ(a["frames"], 6 * fps);
        EXPECT_EQ(b["frames"], a["frames"]);
        EXPECT_DOUBLE_EQ(b["simulated_seconds"].get<double>(), 6.0);
        EXPECT_EQ(b["launches"].size(), a["launches"].size());
        EXPECT_EQ(b["checksum"], a["checksum"]);
    }
}

}  // namespace
}  // namespace vt::testing
