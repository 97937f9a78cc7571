// The economy's bots run as the command line runs them, against the hostile simulated store, several
// times on one data folder: the ledger of each run adds up to what the store holds, no order is
// granted twice in a run or across runs, every order the store took is granted, and a copy of the
// store account alone restores what it owns, once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// An order id is any text the store sends; one holding a control byte is kept under exactly those
// bytes, and --dump-prefs escapes it ("\x01"). The economy check compares the store's own key,
// not the escaped text, so such an order is found marked, not reported as a fault.
TEST(EconomyRun, TheEconomyCheckFindsAnOrderIdWithAControlByteMarked) {
    const auto dir = freshDir("economy-control-byte");
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    const std::string order = std::string("SIM\x01") + "ctl";
    const nlohmann::json state = {
        {"next_order", 2},
        {"owned", nlohmann::json::array()},
        {"orders", {{{"product", "zelkor_tobbinax_ticketsitem_0"}, {"order", order}, {"acknowledged", false}}}},
        {"boards", {0, 0, 0}}};
    std::ofstream(data / "simulated-host.json") << state.dump();
    // The store reports the pending order at start-up; the game grants and acknowledges it.
    const auto reportFile = dir / "r.json";
    const auto r = runVantrel({"--headless", "--host", "sim", "--data-dir", data.string(), "--seconds", "3", "--report",
                               reportFile.string()},
                              dir, 120);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(stored(dumpOf(data, dir), "SIM\\x01ctl"), 1) << "the dump escapes the byte";
    const auto after = nlohmann::json::parse(slurp(data / "simulated-host.json"));
    EXPECT_TRUE(after.at("orders").at(0).at("acknowledged").get<bool>());

    const std::string command = std::string("python3 ") + VANTREL_SOURCE_DIR + "/scripts/check-economy --vantrel " +
                                VANTREL_EXE + " " + data.string() + " " + reportFile.string() + " > " +
                                (dir / "check.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string printed = slurp(dir / "check.txt");
    EXPECT_EQ(status, 0) << printed;
    EXPECT_EQ(printed.find("FAULT"), std::string::npos) << printed;
    EXPECT_NE(printed.find("1 orders taken by the simulated store, 1 marked, 1 granted"), std::string::npos) << printed;
}

// The hostile host sends many video rewards seconds late, after the video closed, often after the
// bot asked for the next one. Each still pays its own request, once, for what that request asked
// for: a lottery video pays its 2 lottery tickets, a scene video counts for its own scene.
TEST(EconomyRun, LateVideoRewardsUnderAHostileHostPayTheirOwnRequestOnce) {
    struct Case {
        const char* plan;
        const char* seed;
    };
    for (const Case& c : {Case{"lottery:50", "1"}, Case{"shop", "2"}}) {
        SCOPED_TRACE(c.plan);
        const auto dir = freshDir("economy-late-videos");
        const auto reportFile = dir / "r.json";
        const auto r = runVantrel({"--headless", "--host", "sim:hostile", "--seed", c.seed, "--data-dir", (dir / "data").string(),
                                   "--autoplay", c.plan, "--report", reportFile.string()},
                                  dir, 300);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto report = nlohmann::json::parse(slurp(reportFile));
        std::map<long long, nlohmann::json> asked;
        int late = 0;
        for (const auto& a : report.at("adverts")) {
            asked[a.at("request").get<long long>()] = a;
            if (a.at("rewarded").get<bool>()) {
                EXPECT_EQ(a.at("state"), "paid") << a.dump();
            }
            late += a.at("late").get<bool>() ? 1 : 0;
        }
        EXPECT_GE(late, 2) << "the case needs late answers";
        std::map<long long, std::set<long long>> commits;  // request -> the transactions that paid it
        int lotteryPaid = 0;
        for (const auto& e : report.at("ledger")) {
            if (!e.contains("advert")) continue;
            const long long id = e.at("advert").get<long long>();
            ASSERT_TRUE(asked.contains(id)) << e.dump();
            EXPECT_EQ(e.at("for"), asked[id].at("for")) << e.dump();
            commits[id].insert(e.at("commit").get<long long>());
            if (e.at("key") == "Vantrel_totalLottery") {
                EXPECT_EQ(asked[id].at("for"), "lottery");
                EXPECT_EQ(e.at("delta"), 2);
                ++lotteryPaid;
            }
        }
        int paid = 0;
        for (const auto& [id, a] : asked) {
            const bool isPaid = a.at("state") == "paid";
            paid += isPaid ? 1 : 0;
            EXPECT_EQ(commits[id].size(), isPaid ? 1u : 0u) << "request " << id << " is paid by exactly one transaction";
        }
        EXPECT_GT(paid, 0);
        if (std::string(c.plan).starts_with("lottery")) {
            EXPECT_EQ(lotteryPaid, paid);
        }
    }
}

}  // namespace
}  // namespace vt::testing
