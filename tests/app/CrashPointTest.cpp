// The crash switch ends a run at a chosen store commit as a kill would: the process dies by the
// signal, writes no report, and leaves the store holding exactly the transactions before the point
// (before: the first N - 1; after: the first N). Headless runs with one seed are the same run, so a
// counting run's ledger tells what each cut run stored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/RunProcess.h"

namespace vt::testing {
namespace {

int storedTickets(const std::filesystem::path& data, const std::filesystem::path& dir) {
    const auto r = runVantrel({"--data-dir", data.string(), "--dump-prefs"}, dir);
    std::istringstream lines(r.out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("Vantrel_totalTickets\t", 0) == 0) return std::stoi(line.substr(line.rfind('\t') + 1));
    }
    return 0;
}

std::vector<std::string> shopRun(const std::filesystem::path& data) {
    return {"--headless", "--host", "sim", "--seed", "4", "--data-dir", data.string(), "--autoplay", "shop",
            "--log-level", "off"};
}

TEST(CrashPoint, ARunEndsAtItsNthCommitAsAKillWouldLeavingTheCommitsBeforeIt) {
    const auto dir = freshDir("crash-point");
    auto args = shopRun(dir / "count");
    args.insert(args.end(), {"--report", (dir / "count.json").string()});
    ASSERT_EQ(runVantrel(args, dir, 120).exitCode, 0);
    const auto counted = readJson(dir / "count.json");
    const int commits = counted.at("store_commits").get<int>();
    ASSERT_GE(commits, 6);
    const auto ticketsAfter = [&](int stored) {
        long long sum = 0;
        for (const auto& e : counted.at("ledger")) {
            if (e.at("key") == "Vantrel_totalTickets" && e.at("commit").get<int>() <= stored) sum += e.at("delta").get<long long>();
        }
        return sum;
    };
    struct Case {
        const char* variable;
        int point;
        int stored;
    };
    const Case cases[] = {{"VANTREL_CRASH_BEFORE_COMMIT", 1, 0},
                          {"VANTREL_CRASH_AFTER_COMMIT", 1, 1},
                          {"VANTREL_CRASH_BEFORE_COMMIT", commits, commits - 1},
                          {"VANTREL_CRASH_AFTER_COMMIT", commits / 2, commits / 2},
                          {"VANTREL_CRASH_BEFORE_COMMIT", commits / 2 + 1, commits / 2}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + std::to_string(c.point));
        const auto data = dir / ("cut" + std::to_string(++n));
        auto cut = shopRun(data);
        cut.insert(cut.end(), {"--report", (dir / "cut.json").string()});
        setenv(c.variable, std::to_string(c.point).c_str(), 1);
        const auto r = runVantrel(cut, dir, 120);
        unsetenv(c.variable);
        EXPECT_EQ(r.exitCode, 128 + SIGKILL) << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "cut.json")) << "a killed run writes no report";
        EXPECT_EQ(storedTickets(data, dir), ticketsAfter(c.stored));
    }
    // A point past the run's last commit never fires: the run ends as usual.
    setenv("VANTREL_CRASH_AFTER_COMMIT", std::to_string(commits + 1).c_str(), 1);
    const auto whole = runVantrel(shopRun(dir / "whole"), dir, 120);
    unsetenv("VANTREL_CRASH_AFTER_COMMIT");
    EXPECT_EQ(whole.exitCode, 0) << whole.err;
}

}  // namespace
}  // namespace vt::testing
