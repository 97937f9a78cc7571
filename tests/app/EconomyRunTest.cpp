// The economy's bots run as the command line runs them, against the hostile simulated store, several
// times on one data folder: the ledger of each run adds up to what the store holds, no order is
// granted twice in a run or across runs, every order the store took is granted, and a copy of the
// store account alone restores what it owns, once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "tests/app/RunProcess.h"

namespace vt::testing {
namespace {

std::map<std::string, std::string> dumpOf(const std::filesystem::path& data, const std::filesystem::path& dir) {
    const auto r = runVantrel({"--data-dir", data.string(), "--dump-prefs"}, dir);
    std::map<std::string, std::string> out;
    std::istringstream lines(r.out);
    std::string line;
    while (std::getline(lines, line)) {
        const auto a = line.find('\t'), b = line.rfind('\t');
        out[line.substr(0, a)] = line.substr(b + 1);
    }
    return out;
}

int stored(const std::map<std::string, std::string>& dump, const std::string& key) {
    const auto it = dump.find(key);
    return it == dump.end() ? 0 : std::stoi(it->second);
}

long long deltas(const nlohmann::json& report, const std::string& key) {
    long long sum = 0;
    for (const auto& e : report.at("ledger")) {
        if (e.at("key") == key) sum += e.at("delta").get<long long>();
    }
    return sum;
}

TEST(EconomyRun, TheLedgerAddsUpAndNoOrderIsGrantedTwiceUnderAHostileStore) {
    const auto dir = std::filesystem::temp_directory_path() / ("vantrel-economy-run-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    const auto data = dir / "data";
    std::set<std::string> granted;
    const std::vector<std::vector<std::string>> runs = {{"--autoplay", "shop", "--seed", "1"},
                                                        {"--autoplay", "shop", "--seed", "2"},
                                                        {"--autoplay", "lottery:20", "--seed", "3"}};
    int n = 0;
    for (const auto& plan : runs) {
        SCOPED_TRACE("run " + std::to_string(++n));
        const auto reportFile = dir / ("r" + std::to_string(n) + ".json");
        std::vector<std::string> args = {"--headless", "--host", "sim:hostile", "--data-dir", data.string(), "--report",
                                         reportFile.string()};
        args.insert(args.end(), plan.begin(), plan.end());
        const auto r = runVantrel(args, dir, 300);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto report = nlohmann::json::parse(slurp(reportFile));
        EXPECT_TRUE(report.at("errors").empty()) << report.at("errors").dump();
        const auto dump = dumpOf(data, dir);
        for (const char* key : {"Vantrel_totalTickets", "Vantrel_totalLottery"}) {
            EXPECT_EQ(stored(dump, key), report.at("ledger_start").at(key).get<long long>() + deltas(report, key)) << key;
        }
        for (const auto& order : report.at("orders_granted")) {
            EXPECT_TRUE(granted.insert(order.get<std::string>()).second) << "granted twice: " << order;
        }
    }
    // Every order the store took was granted, and is marked.
    const auto state = nlohmann::json::parse(slurp(data / "simulated-host.json"));
    const auto dump = dumpOf(data, dir);
    EXPECT_GE(state.at("orders").size(), 4u);
    for (const auto& o : state.at("orders")) {
        EXPECT_TRUE(granted.contains(o.at("order").get<std::string>())) << o.dump();
        EXPECT_EQ(stored(dump, o.at("order").get<std::string>()), 1) << o.dump();
    }
    EXPECT_EQ(stored(dump, "Vantrel_ballTexture"), 2) << "the second run bought and equipped the next ball";
    EXPECT_EQ(stored(dump, "Vantrel_sceneLock1") + stored(dump, "Vantrel_sceneLock2"), 2) << "two scenes by videos";

    // A new phone with only the store account: the owned packages come back once.
    const auto fresh = dir / "fresh";
    std::filesystem::create_directories(fresh);
    std::filesystem::copy_file(data / "simulated-host.json", fresh / "simulated-host.json");
    for (int boot = 1; boot <= 2; ++boot) {
        SCOPED_TRACE("boot " + std::to_string(boot));
        const auto reportFile = dir / ("fresh" + std::to_string(boot) + ".json");
        const auto r = runVantrel({"--headless", "--host", "sim", "--data-dir", fresh.string(), "--seconds", "8", "--report",
                                   reportFile.string()},
                                  dir, 120);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto report = nlohmann::json::parse(slurp(reportFile));
        const auto freshDump = dumpOf(fresh, dir);
        EXPECT_EQ(stored(freshDump, "Vantrel_totalTickets"), 2 * 5000) << "two packages, their tickets paid once";
        for (int ball = 26; ball < 38; ++ball) EXPECT_EQ(stored(freshDump, "Vantrel_ballLock" + std::to_string(ball)), 1) << ball;
        EXPECT_EQ(report.at("orders_granted").size(), boot == 1 ? 2u : 0u);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vt::testing
