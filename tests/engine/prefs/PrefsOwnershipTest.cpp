// What the store does with a file that is not simply damaged: one another process holds locked is
// the player's store all the same and stays where it is; a database that merely looks like a store
// (the same table) but belongs to another program is never taken for the game's own.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

// Files in `dir` whose names say they were moved aside.
std::vector<fs::path> movedAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
    }
    return found;
}

// Another process that holds the store locked (as a second copy of the game writing, or a tool with
// the file open in exclusive mode) until it is told to let go.
class LockHolder {
public:
    explicit LockHolder(const fs::path& file) {
        int ready[2] = {-1, -1};
        if (pipe(ready) != 0 || pipe(release_) != 0) return;
        child_ = fork();
        if (child_ == 0) {
            close(ready[0]);
            close(release_[1]);
            sqlite3* db = nullptr;
            char ok = 0;
            if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;", nullptr,
                             nullptr, nullptr) == SQLITE_OK) {
                ok = 1;
            }
            if (write(ready[1], &ok, 1) != 1) _exit(2);
            char ignored = 0;
            while (read(release_[0], &ignored, 1) > 0) {
            }
            sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(ok ? 0 : 1);
        }
        close(ready[1]);
        close(release_[0]);
        char ok = 0;
        locked_ = read(ready[0], &ok, 1) == 1 && ok == 1;
        close(ready[0]);
    }
    ~LockHolder() { letGo(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool locked() const { return locked_; }
    void letGo() {
        if (child_ <= 0) return;
        close(release_[1]);
        int status = 0;
        waitpid(child_, &status, 0);
        child_ = -1;
    }

private:
    pid_t child_ = -1;
    int release_[2] = {-1, -1};
    bool locked_ = false;
};

TEST(PrefsOwnership, AStoreLockedByAnotherProcessStaysInPlaceAndIsUsedOnceFree) {
    test::TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    {
        PrefsStore store(file);
        ASSERT_TRUE(store.setInt("Vantrel_totalTickets", 640));
        ASSERT_TRUE(store.setInt("Vantrel_crazyModeLevelLock7", 1));
    }
    const std::string before = readBytes(file);
    {
        LockHolder holder(file);
        ASSERT_TRUE(holder.locked());
        Log::clearErrors();
        PrefsStore store(file);
        // Held past the wait for it: this run keeps its settings in memory and says so.
        EXPECT_FALSE(store.persistent());
        ASSERT_EQ(Log::errors().size(), 1u);
        EXPECT_EQ(Log::errors()[0].find("unusable"), std::string::npos) << Log::errors()[0];
        EXPECT_TRUE(store.setInt("Vantrel_totalTickets", 1));
        // Nothing was moved, renamed or changed.
        EXPECT_TRUE(movedAside(dir.path()).empty());
        EXPECT_TRUE(readBytes(file) == before);
    }
    Log::clearErrors();
    PrefsStore again(file);
    EXPECT_TRUE(again.persistent());
    EXPECT_TRUE(Log::errors().empty());
    EXPECT_EQ(again.getInt("Vantrel_totalTickets"), 640);
    EXPECT_EQ(again.getInt("Vantrel_crazyModeLevelLock7"), 1);
}

void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(PrefsOwnership, ADatabaseWithTheStoresTableButAnotherApplicationIdIsKeptAside) {
    test::TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    // Byte for byte the store's own table and version, made by someone else.
    runSql(file,
           "CREATE TABLE prefs(key BLOB PRIMARY KEY NOT NULL, value NOT NULL CHECK (typeof(value) IN ('integer', "
           "'real'))) WITHOUT ROWID;"
           "INSERT INTO prefs VALUES (CAST('Vantrel_totalTickets' AS BLOB), 999999);"
           "PRAGMA application_id = 1234;"
           "PRAGMA user_version = 1;");
    const std::string before = readBytes(file);

    Log::clearErrors();
    {
        PrefsStore store(file);
        EXPECT_TRUE(store.persistent());
        EXPECT_FALSE(store.hasKey("Vantrel_totalTickets")) << "another program's rows are not the player's";
        ASSERT_EQ(Log::errors().size(), 1u);
        EXPECT_NE(Log::errors()[0].find("unusable"), std::string::npos) << Log::errors()[0];
        EXPECT_TRUE(store.setInt("Vantrel_totalTickets", 5));
    }
    const std::vector<fs::path> aside = movedAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(readBytes(aside[0]) == before) << "kept aside untouched";
    PrefsStore reopened(file);
    EXPECT_EQ(reopened.getInt("Vantrel_totalTickets"), 5);
}

}  // namespace
}  // namespace vt
