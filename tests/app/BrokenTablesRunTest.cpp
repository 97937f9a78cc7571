// A mode whose table is missing or damaged refuses to start, says why, and takes nothing from the
// player: the wheel takes no lottery ticket, and a helix level with no floors is never "passed".
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/app/RunProcess.h"

namespace vt::testing {
namespace {

namespace fs = std::filesystem;

// A copy of the game's assets, to damage.
fs::path assetsCopy(const fs::path& dir) {
    const fs::path copy = dir / "assets";
    fs::copy(VANTREL_ASSETS, copy, fs::copy_options::recursive);
    return copy;
}

int storedInt(const std::string& dump, const std::string& key) {
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with(key + "\tint\t")) return std::stoi(line.substr(key.size() + 5));
    }
    return -1;
}

TEST(BrokenTablesRun, TheWheelWithoutItsPrizeTableTakesNoTicket) {
    const auto dir = freshDir("no-prize-table");
    const fs::path assets = assetsCopy(dir);
    for (const char* damage : {"missing", "cut short"}) {
        const fs::path table = assets / "package_data_prototype" / "P_LanguageInfo";
        if (std::string(damage) == "missing") {
            fs::remove(table);
        } else {
            fs::copy_file(fs::path(VANTREL_ASSETS) / "package_data_prototype" / "P_LanguageInfo", table,
                          fs::copy_options::overwrite_existing);
            fs::resize_file(table, fs::file_size(table) / 2);
        }
        const auto data = dir / (std::string("data-") + damage);
        const auto r = runVantrel({"--headless", "--host", "sim", "--assets", assets.string(), "--data-dir", data.string(),
                                   "--autoplay", "lottery:20", "--set-pref", "Vantrel_totalLottery=30", "--report",
                                   (dir / "r.json").string()},
                                  dir, 300);
        EXPECT_NE(r.exitCode, 0) << damage;
        EXPECT_NE(r.err.find("Lottery: the prize table P_LanguageInfo is missing or damaged"), std::string::npos)
            << damage << "\n" << r.err.substr(0, 2000);
        const auto dump = runVantrel({"--dump-prefs", "--data-dir", data.string()}, dir, 60).out;
        EXPECT_EQ(storedInt(dump, "Vantrel_totalLottery"), 30) << damage;
    }
}

// Without its level table every helix level is an empty text: no floors, so no round may start, and
// above all none may be passed (the level and its tickets would be won for nothing).
TEST(BrokenTablesRun, AHelixLevelWithNoFloorsIsNeverPassed) {
    const auto dir = freshDir("empty-helix-level");
    const fs::path assets = assetsCopy(dir);
    const fs::path table = assets / "package_data_prototype" / "P_HelixMode";
    for (const char* damage : {"missing", "cut short"}) {
        if (std::string(damage) == "missing") {
            fs::remove(table);
        } else {
            fs::copy_file(fs::path(VANTREL_ASSETS) / "package_data_prototype" / "P_HelixMode", table,
                          fs::copy_options::overwrite_existing);
            fs::resize_file(table, fs::file_size(table) / 3);
        }
        const auto data = dir / (std::string("data-") + damage);
        const auto r = runVantrel({"--headless", "--host", "sim", "--assets", assets.string(), "--data-dir", data.string(),
                                   "--scene", "Scene_Helix", "--autoplay", "helix:1", "--report", (dir / "r.json").string()},
                                  dir, 300);
        EXPECT_NE(r.exitCode, 0) << damage << "\n" << r.err.substr(0, 2000);
        EXPECT_NE(r.err.find("Helix: level 1 has no floors"), std::string::npos) << damage << "\n" << r.err.substr(0, 2000);
        const auto report = readJson(dir / "r.json");
        EXPECT_TRUE(report["rounds"].empty()) << damage << " " << report["rounds"].dump();
        const auto dump = runVantrel({"--dump-prefs", "--data-dir", data.string()}, dir, 60).out;
        EXPECT_LE(storedInt(dump, "Vantrel_helixModeCurrentLevel"), 1) << damage << "\n" << dump;
        EXPECT_LE(storedInt(dump, "Vantrel_totalTickets"), 0) << damage << "\n" << dump;
    }
}

}  // namespace
}  // namespace vt::testing
