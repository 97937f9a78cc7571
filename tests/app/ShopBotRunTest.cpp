// The shop bot on one data folder, run after run as a player comes back: each run unlocks the next
// scene skin by videos, down to the skins below the list's first view.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/app/RunProcess.h"

namespace vt::testing {
namespace {

TEST(ShopBotRun, EveryRunOnOneFolderReachesTheNextSceneSkin) {
    const auto dir = freshDir("shop-runs");
    const auto data = dir / "data";
    for (int run = 1; run <= 5; ++run) {
        const auto r = runVantrel({"--headless", "--host", "sim", "--seed", std::to_string(run), "--data-dir", data.string(),
                                   "--autoplay", "shop", "--log-level", "error"},
                                  dir, 300);
        ASSERT_EQ(r.exitCode, 0) << "run " << run << "\n" << r.err;
    }
    const std::string dump = runVantrel({"--dump-prefs", "--data-dir", data.string()}, dir, 60).out;
    for (int scene = 1; scene <= 5; ++scene) {
        EXPECT_NE(dump.find("Vantrel_sceneLock" + std::to_string(scene) + "\tint\t1\n"), std::string::npos) << scene << "\n" << dump;
    }
}

}  // namespace
}  // namespace vt::testing
