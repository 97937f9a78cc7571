#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/TempDir.h"

namespace vt {
namespace {

constexpr int kKeys = 37;

std::string keyOf(std::int32_t value) { return "GPA.kill-" + std::to_string(value % kKeys); }

// The child: sets increasing values round-robin over the keys and reports each set the store has
// committed, until it is killed.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& file, std::int32_t first, int reportFd) {
    PrefsStore store(file);
    for (std::int32_t value = first;; ++value) {
        if (!store.setInt(keyOf(value), value)) _exit(3);
        if (write(reportFd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(4);
    }
}

std::string integrityOf(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// A process killed at any moment loses no set it was told had been made, and leaves a sound file.
TEST(PrefsKill, EveryReportedSetSurvivesSigkill) {
    test::TempDir dir;
    const auto file = dir.path() / "prefs.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    std::map<std::string, std::int32_t> kept;
    constexpr int kRounds = 6;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::int32_t first = (round + 1) * 1000000;
        int fds[2] = {-1, -1};
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(file, first, fds[1]);
        }
        close(fds[1]);

        // Let it run for a random number of reported sets, then a random few microseconds more, so
        // that the kill falls anywhere inside a set.
        const std::size_t killAfter = std::uniform_int_distribution<std::size_t>(1, 3000)(random);
        std::vector<std::int32_t> reported;
        std::vector<char> pending;
        char buffer[4096];
        const auto take = [&](ssize_t got) {
            pending.insert(pending.end(), buffer, buffer + got);
            std::size_t used = 0;
            for (; used + sizeof(std::int32_t) <= pending.size(); used += sizeof(std::int32_t)) {
                std::int32_t value = 0;
                std::memcpy(&value, pending.data() + used, sizeof value);
                reported.push_back(value);
            }
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));
        };
        ssize_t got = 0;
        while (reported.size() < killAfter && (got = read(fds[0], buffer, sizeof buffer)) > 0) take(got);
        usleep(std::uniform_int_distribution<unsigned>(0, 300)(random));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself: " << status;
        while ((got = read(fds[0], buffer, sizeof buffer)) > 0) take(got);
        close(fds[0]);
        ASSERT_FALSE(reported.empty());
        ASSERT_EQ(reported.back(), first + static_cast<std::int32_t>(reported.size()) - 1);

        Log::clearErrors();
        PrefsStore store(file);
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(Log::errors().empty());
        EXPECT_EQ(integrityOf(file), "ok");
        // Each key holds its last reported value, or the one set after the last report, which the
        // kill may have cut off between commit and report.
        for (const std::int32_t value : reported) kept[keyOf(value)] = value;
        const std::int32_t unreported = reported.back() + 1;
        for (std::int32_t k = 0; k < kKeys; ++k) {
            const std::string key = keyOf(k);
            const int stored = store.getInt(key, -1);
            const int expected = kept.contains(key) ? kept[key] : -1;
            EXPECT_TRUE(stored == expected || (stored == unreported && keyOf(unreported) == key))
                << key << " holds " << stored << ", last reported " << expected;
            if (stored != -1) kept[key] = stored;
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().string().find(".damaged-"), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace vt
