// Counts the profile keeps that only grow stay at their top once they reach it: a mode's reward on a
// full total, or one more advert on a full advert count, never wraps round to a negative number (which
// the next start would read as 0).
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

#include "tests/app/RunProcess.h"

namespace vt::testing {
namespace {

int storedInt(const std::string& dump, const std::string& key) {
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with(key + "\tint\t")) return std::stoi(line.substr(key.size() + 5));
    }
    return -1;
}

TEST(FullCountRun, EveryGrowingCountStopsAtItsTop) {
    struct Case {
        const char* scene;
        const char* plan;
        const char* key;
        const char* start;
    };
    const Case cases[] = {
        {"Scene_Helix", "helix:1", "Vantrel_totalTickets", "2147483600"},
        {"Scene_RollerMode", "bridge", "Vantrel_totalTickets", "2147483600"},
        {"Scene_Game", "classic", "Vantrel_totalTickets", "2147483640"},
        {"Scene_Helix", "helix:1", "Vantrel_adsCount", "2147483647"},
        {"Scene_Game", "classic", "Vantrel_adsCount", "2147483647"},
        {"Scene_RollerMode", "bridge", "Vantrel_adsCountRoller", "2147483647"},
    };
    const auto dir = freshDir("full-counts");
    int n = 0;
    for (const Case& c : cases) {
        const auto data = dir / ("data" + std::to_string(++n));
        const auto r = runVantrel({"--headless", "--host", "sim", "--data-dir", data.string(), "--scene", c.scene,
                                   "--autoplay", c.plan, "--set-pref", std::string(c.key) + "=" + c.start},
                                  dir, 300);
        ASSERT_EQ(r.exitCode, 0) << c.plan << "\n" << r.err;
        const auto dump = runVantrel({"--dump-prefs", "--data-dir", data.string()}, dir, 60).out;
        EXPECT_EQ(storedInt(dump, c.key), INT_MAX) << c.plan << " " << c.key << "\n" << dump;
    }
}

}  // namespace
}  // namespace vt::testing
