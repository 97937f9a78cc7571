#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/TempDir.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string garbage(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// What a damaged store was, to compare with what was kept aside: a file's bytes, a folder's files.
std::string snapshot(const fs::path& path) {
    if (!fs::is_directory(path)) return readBytes(path);
    std::string out;
    for (const auto& entry : fs::directory_iterator(path)) out += entry.path().filename().string() + ':' + readBytes(entry.path());
    return out;
}

// The stores moved aside in `dir` (their -wal and -shm companions left out).
std::vector<fs::path> movedAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") == std::string::npos) continue;
        if (name.ends_with("-wal") || name.ends_with("-shm")) continue;
        found.push_back(entry.path());
    }
    return found;
}

void makeStore(const fs::path& file, int keys) {
    PrefsStore store(file);
    for (int i = 0; i < keys; ++i) store.setInt("Vantrel_crazyModeLevelLock" + std::to_string(i), i);
}

void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void truncateTo(const fs::path& file, double fraction) {
    const auto size = fs::file_size(file);
    fs::resize_file(file, static_cast<std::uintmax_t>(static_cast<double>(size) * fraction));
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path& file)> damage;
};

class PrefsRecovery : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override { Log::clearErrors(); }
    test::TempDir dir_;
};

// Whatever is in the store's place, the game gets a fresh working store and the old thing is kept
// aside untouched, with one error saying so.
TEST_P(PrefsRecovery, AnUnusableStoreIsKeptAsideAndAFreshOneBegun) {
    const fs::path file = dir_.path() / "prefs.db";
    GetParam().damage(file);
    const std::string before = snapshot(file);
    Log::clearErrors();

    {
        PrefsStore store(file);
        EXPECT_TRUE(store.persistent());
        ASSERT_EQ(Log::errors().size(), 1u);
        EXPECT_NE(Log::errors()[0].find("unusable"), std::string::npos) << Log::errors()[0];
        EXPECT_FALSE(store.hasKey("Vantrel_crazyModeLevelLock1"));
        EXPECT_TRUE(store.setInt("Vantrel_totalTickets", 55));
        EXPECT_EQ(store.getInt("Vantrel_totalTickets"), 55);
    }

    const std::vector<fs::path> aside = movedAside(dir_.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(Log::errors()[0].find(aside[0].string()), std::string::npos) << Log::errors()[0];
    const std::string kept = snapshot(aside[0]);
    EXPECT_TRUE(kept == before) << "kept aside " << kept.size() << " bytes unlike the " << before.size() << " found";

    Log::clearErrors();
    PrefsStore reopened(file);
    EXPECT_TRUE(reopened.persistent());
    EXPECT_EQ(reopened.getInt("Vantrel_totalTickets"), 55);
    EXPECT_TRUE(Log::errors().empty());
    EXPECT_EQ(movedAside(dir_.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PrefsRecovery,
    ::testing::Values(
        DamageCase{"GarbageBytes", [](const fs::path& f) { writeBytes(f, garbage(8192)); }},
        DamageCase{"DatabaseHeaderOverGarbage",
                   [](const fs::path& f) { writeBytes(f, std::string("SQLite format 3", 16) + garbage(8176)); }},
        DamageCase{"Text", [](const fs::path& f) { writeBytes(f, "musicValue=0.5\nsoundValue=0.5\n"); }},
        DamageCase{"TruncatedToHalf",
                   [](const fs::path& f) {
                       makeStore(f, 2000);
                       truncateTo(f, 0.5);
                   }},
        DamageCase{"TruncatedToTheLastPageLess",
                   [](const fs::path& f) {
                       makeStore(f, 2000);
                       fs::resize_file(f, fs::file_size(f) - 4096);
                   }},
        DamageCase{"TruncatedInsideTheHeader",
                   [](const fs::path& f) {
                       makeStore(f, 10);
                       fs::resize_file(f, 60);
                   }},
        DamageCase{"AnotherProgramsDatabase",
                   [](const fs::path& f) { runSql(f, "CREATE TABLE scores(name TEXT, score INT); INSERT INTO scores VALUES('a', 1);"); }},
        DamageCase{"ANewerStoreVersion",
                   [](const fs::path& f) {
                       makeStore(f, 10);
                       runSql(f, "PRAGMA user_version = 2;");
                   }},
        DamageCase{"ItsTableGone",
                   [](const fs::path& f) {
                       makeStore(f, 10);
                       runSql(f, "DROP TABLE prefs;");
                   }},
        DamageCase{"AFolder",
                   [](const fs::path& f) {
                       fs::create_directory(f);
                       writeBytes(f / "note", "not a store");
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& param) { return param.param.name; });

// A killed game leaves its latest sets in the -wal file beside the store. If the store itself is
// then damaged, that WAL belongs to it and goes aside with it, unchanged: left in place, SQLite
// would delete it on opening the fresh store, and checkpointing it would change the kept file.
TEST(PrefsRecoveryWal, TheWalOfADamagedStoreGoesAsideWithIt) {
    test::TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    const fs::path wal = file.string() + "-wal";
    makeStore(file, 2000);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PrefsStore store(file);
        store.setInt("Vantrel_totalTickets", 777);
        _exit(store.getInt("Vantrel_totalTickets") == 777 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(wal));
    const std::string walBytes = readBytes(wal);
    ASSERT_FALSE(walBytes.empty());
    truncateTo(file, 0.5);

    Log::clearErrors();
    PrefsStore store(file);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(Log::errors().size(), 1u);
    EXPECT_FALSE(store.hasKey("Vantrel_totalTickets"));
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(store.setInt("Vantrel_bestScore", 1));

    const std::vector<fs::path> aside = movedAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(readBytes(aside[0].string() + "-wal") == walBytes);
}

// Two stores damaged within the same second are both kept.
TEST(PrefsRecoveryNames, EachDamagedStoreIsKeptUnderItsOwnName) {
    test::TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    for (const char* damage : {"first damage", "second damage"}) {
        writeBytes(file, damage);
        const PrefsStore store(file);
        EXPECT_TRUE(store.persistent());
    }
    std::vector<std::string> kept;
    for (const auto& aside : movedAside(dir.path())) kept.push_back(readBytes(aside));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damage", "second damage"}));
}

// Runs `open` as an ordinary user when the tests run as root (root reads any file whatever its mode)
// and answers what went wrong, or "".
std::string runUnprivileged(const fs::path& dir, const std::function<std::string()>& open) {
    if (geteuid() != 0) return open();
    constexpr uid_t kNobody = 65534;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (chown(entry.path().c_str(), kNobody, kNobody) != 0) return "cannot hand over " + entry.path().string();
    }
    if (chown(dir.c_str(), kNobody, kNobody) != 0) return "cannot hand over " + dir.string();
    int fds[2] = {-1, -1};
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == -1) return "no fork";
    if (child == 0) {
        close(fds[0]);
        std::string failure = "cannot become an ordinary user";
        if (setgid(kNobody) == 0 && setuid(kNobody) == 0) failure = open();
        const ssize_t written = write(fds[1], failure.data(), failure.size());
        _exit(written == static_cast<ssize_t>(failure.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string failure;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0) failure.append(buffer, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failure += " (the child did not finish)";
    return failure;
}

struct AccessCase {
    const char* name;
    fs::perms mode;
    // What the store shows: the profile as stored, or (when it cannot be read) nothing.
    bool profileShown;
};

// A store the player cannot read or write is no damaged store: it stays where it is, exactly as it
// was, so that once its permissions are mended the next run uses it again. A readable one still
// shows the profile; this run's changes live in memory.
TEST(PrefsRecoveryAccess, AStoreThatCannotBeWrittenOrReadIsLeftInPlace) {
    const AccessCase cases[] = {
        {"read-only", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, true},
        {"unreadable", fs::perms::none, false},
    };
    for (const AccessCase& c : cases) {
        test::TempDir dir;
        const fs::path data = dir.path() / "data";
        fs::create_directory(data);
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
        const fs::path file = data / "prefs.db";
        {
            PrefsStore store(file);
            store.setInt("Vantrel_totalTickets", 4200);
            store.setFloat("Vantrel_musicValue", 0.25f);
        }
        const std::string before = readBytes(file);
        fs::permissions(file, c.mode);

        const std::string failure = runUnprivileged(data, [&]() -> std::string {
            Log::clearErrors();
            PrefsStore store(file);
            if (store.persistent()) return "the store claims to keep settings on file";
            if (Log::errors().size() != 1) return "expected one error, got " + std::to_string(Log::errors().size());
            const std::string& error = Log::errors()[0];
            if (error.find(file.string()) == std::string::npos) return "the error does not name the store: " + error;
            if (error.find("ermission denied") == std::string::npos) return "the error does not say why: " + error;
            const int tickets = store.getInt("Vantrel_totalTickets", -1);
            if (c.profileShown && (tickets != 4200 || store.getFloat("Vantrel_musicValue") != 0.25f)) {
                return "the profile is not shown: tickets " + std::to_string(tickets);
            }
            if (!c.profileShown && tickets != -1) return "an unreadable store showed tickets";
            if (!store.setInt("Vantrel_totalTickets", 10) || store.getInt("Vantrel_totalTickets") != 10) {
                return "a change is not kept for the run";
            }
            return "";
        });
        EXPECT_EQ(failure, "") << c.name;
        EXPECT_TRUE(movedAside(data).empty()) << c.name;
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(readBytes(file) == before) << c.name;
        for (const char* suffix : {"-wal", "-shm"}) {
            if (fs::exists(file.string() + suffix)) fs::permissions(file.string() + suffix, fs::perms::owner_all);
        }

        // With its permissions mended the store is used again, profile and all.
        Log::clearErrors();
        PrefsStore mended(file);
        EXPECT_TRUE(mended.persistent()) << c.name;
        EXPECT_EQ(mended.getInt("Vantrel_totalTickets"), 4200) << c.name;
        EXPECT_TRUE(Log::errors().empty()) << c.name;
    }
}

// A value of no stored kind in one row (another program wrote text where a number belongs) costs
// that key only: it reads as missing, with an error, and every other value is kept.
TEST(PrefsRecoveryRows, ABadValueReadsAsMissingAndTheRestIsKept) {
    test::TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    {
        PrefsStore store(file);
        store.setInt("Vantrel_totalTickets", 900);
        store.setInt("Vantrel_hintCount", 3);
        store.setFloat("Vantrel_soundValue", 0.75f);
    }
    runSql(file, "PRAGMA ignore_check_constraints = 1;"
                 "UPDATE prefs SET value = 'lots' WHERE key = CAST('Vantrel_hintCount' AS BLOB);");

    Log::clearErrors();
    PrefsStore store(file);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(movedAside(dir.path()).empty());
    EXPECT_EQ(store.getInt("Vantrel_totalTickets"), 900);
    EXPECT_EQ(store.getFloat("Vantrel_soundValue"), 0.75f);
    EXPECT_EQ(store.getInt("Vantrel_hintCount", -1), -1);
    ASSERT_GE(Log::errors().size(), 2u);
    EXPECT_NE(Log::errors().back().find("Vantrel_hintCount"), std::string::npos) << Log::errors().back();
    EXPECT_EQ(store.entries().size(), 2u);

    // The next set of that key mends it.
    EXPECT_TRUE(store.setInt("Vantrel_hintCount", 4));
    EXPECT_EQ(store.getInt("Vantrel_hintCount"), 4);
}

// A store in a folder the player cannot write (a read-only mount, another user's folder) is read
// whole, the commits still in its WAL too, though SQLite could make no -shm file there: the profile is
// shown, this run's changes live in memory, and nothing in the folder changes.
TEST(PrefsRecoveryAccess, AStoreInAFolderThatCannotBeWrittenIsShown) {
    struct Case {
        const char* name;
        bool walLeft;  // the last run was killed: its last commits are in the WAL, and there is no -shm
    };
    for (const Case c : {Case{"closed", false}, Case{"killed", true}}) {
        test::TempDir dir;
        const fs::path data = dir.path() / "data";
        fs::create_directory(data);
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
        const fs::path file = data / "prefs.db";
        {
            PrefsStore store(file);
            store.setInt("Vantrel_totalTickets", 4200);
            if (c.walLeft) {
                // What a kill leaves: the file and its WAL as they are while the store is open.
                fs::copy_file(file, dir.path() / "kept.db");
                fs::copy_file(file.string() + "-wal", dir.path() / "kept.db-wal");
            }
        }
        if (c.walLeft) {
            fs::remove(file);
            fs::rename(dir.path() / "kept.db", file);
            fs::rename(dir.path() / "kept.db-wal", file.string() + "-wal");
        }
        ASSERT_FALSE(fs::exists(file.string() + "-shm")) << c.name;
        ASSERT_EQ(fs::exists(file.string() + "-wal"), c.walLeft) << c.name;
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
        const std::string failure = runUnprivileged(data, [&]() -> std::string {
            Log::clearErrors();
            std::vector<PrefsEntry> dumped;
            std::string error;
            if (!PrefsStore::readFile(file, dumped, error)) return "the dump failed: " + error;
            if (dumped.size() != 1 || dumped[0].intValue != 4200) return "the dump does not show the profile";
            PrefsStore store(file);
            if (store.persistent()) return "the store claims to keep settings on file";
            if (Log::errors().size() != 1) return "expected one error, got " + std::to_string(Log::errors().size());
            if (Log::errors()[0].find("cannot write") == std::string::npos) return "the error does not say why: " + Log::errors()[0];
            if (store.getInt("Vantrel_totalTickets", -1) != 4200) return "the profile is not shown";
            if (!store.setInt("Vantrel_totalTickets", 10) || store.getInt("Vantrel_totalTickets") != 10) return "no change kept";
            return "";
        });
        EXPECT_EQ(failure, "") << c.name;
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(data)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        const std::vector<std::string> expected = c.walLeft ? std::vector<std::string>{"prefs.db", "prefs.db-wal"}
                                                            : std::vector<std::string>{"prefs.db"};
        EXPECT_EQ(names, expected)
            << c.name;
        fs::permissions(data, fs::perms::owner_all);
    }
}

// A store whose folder was deleted while the game ran would go on committing into a file nobody can
// read again: each change is refused instead, the first with one error, the rest counted.
TEST(PrefsRecoveryAccess, ChangesAfterTheFolderWasDeletedAreFailedWrites) {
    test::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directory(data);
    PrefsStore store(data / "prefs.db");
    ASSERT_TRUE(store.setInt("Vantrel_totalTickets", 5));
    fs::remove_all(data);
    Log::clearErrors();
    EXPECT_FALSE(store.setInt("Vantrel_totalTickets", 6));
    const PrefsEntry batch[] = {{"Vantrel_hintCount", PrefsKind::Int, 1, 0.0f}};
    EXPECT_FALSE(store.setMany(batch));
    EXPECT_FALSE(store.deleteKey("Vantrel_totalTickets"));
    EXPECT_EQ(store.failedWrites(), 3u);
    ASSERT_EQ(Log::errors().size(), 1u);
    EXPECT_NE(Log::errors()[0].find("removed"), std::string::npos) << Log::errors()[0];
    EXPECT_EQ(store.getInt("Vantrel_totalTickets"), 5) << "reads answer what was really kept";
    Log::clearErrors();
}

TEST(PrefsRecoveryAccess, AMissingFolderLeavesTheStoreInMemory) {
    test::TempDir dir;
    Log::clearErrors();
    PrefsStore store(dir.path() / "missing" / "prefs.db");
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(Log::errors().size(), 1u);
    EXPECT_TRUE(store.setInt("Vantrel_totalTickets", 3));
    EXPECT_EQ(store.getInt("Vantrel_totalTickets"), 3);
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

}  // namespace
}  // namespace vt
