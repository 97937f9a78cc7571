/*
 * Checks that a batch of settings handed to setMany is stored whole or not at all. Two helpers
 * build the entries, and each test hands a vector of them to a store, then reads the keys back,
 * often through a second store on the same file to see what was really committed. Failure is
 * provoked in four ways: a value that cannot be stored, a trigger that refuses one row, a lock
 * held by another connection, and SIGKILL in the middle of writing.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/TempDir.h"

namespace vt {
namespace {

// Leaves kind at the default of PrefsEntry, which the tests rely on being the integer kind.
PrefsEntry intEntry(std::string key, int value) {
    PrefsEntry e;
    e.key = std::move(key);
    e.intValue = value;
    return e;
}

PrefsEntry floatEntry(std::string key, float value) {
    PrefsEntry e;
    e.key = std::move(key);
    e.kind = PrefsKind::Float;
    e.floatValue = value;
    return e;
}

// Another process of the game holding the store's write lock: every write waits for it, then fails.
class WriteLock {
public:
    // A second connection within the test process is enough, since SQLite locks between
    // connections and not only between processes.
    explicit WriteLock(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first
        // write.
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    bool held() const { return held_; }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

TEST(PrefsBatch, EverySetOfABatchIsStoredWithItsKindAndTheLastOfAKeyWins) {
    PrefsStore store;
    const std::vector<PrefsEntry> batch = {intEntry("Vantrel_totalTickets", 900), floatEntry("Vantrel_musicValue", 0.25f),
                                           intEntry("GPA.1", 1), intEntry("Vantrel_totalTickets", 1000)};
    // The duplicate key is deliberate: 900 comes first and 1000 last, so 1000 must be read back.
    ASSERT_TRUE(store.setMany(batch));
    EXPECT_EQ(store.getInt("Vantrel_totalTickets"), 1000);
    EXPECT_EQ(store.getFloat("Vantrel_musicValue"), 0.25f);
    EXPECT_EQ(store.getInt("GPA.1"), 1);
    EXPECT_TRUE(store.setMany({}));
}

TEST(PrefsBatch, ABatchWithAValueThatCannotBeStoredStoresNothing) {
    PrefsStore store;
    store.setInt("Vantrel_totalTickets", 5);
    // Counted after the setInt, so the difference of one below belongs to the batch alone.
    const std::size_t errors = Log::errors().size();
    // The NaN sits between two valid entries, so neither the one before it nor the one after it
    // may be stored.
    const std::vector<PrefsEntry> batch = {intEntry("Vantrel_totalTickets", 900), floatEntry("x", std::nanf("")),
                                           intEntry("GPA.1", 1)};
    EXPECT_FALSE(store.setMany(batch));
    EXPECT_EQ(Log::errors().size(), errors + 1);
    EXPECT_EQ(store.getInt("Vantrel_totalTickets"), 5);
    EXPECT_FALSE(store.hasKey("GPA.1"));
}

// A row the file refuses half-way through a batch (here a guard another program put on the table)
// takes the rows before it along: the store holds what it held before the batch, and later writes go on.
TEST(PrefsBatch, ARowRefusedMidBatchLeavesNoneOfTheBatchStored) {
    test::TempDir dir;
    const auto file = dir.path() / "prefs.db";
    PrefsStore store(file);
    ASSERT_TRUE(store.persistent());
    ASSERT_TRUE(store.setInt("Vantrel_totalTickets", 5));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // The cast is needed because keys are stored as blobs, and SQLite never finds a blob equal
        // to a text. RAISE(ABORT) undoes only the failing statement and keeps the transaction
        // open, so the rows before it vanish only if the store rolls back itself.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN CAST(NEW.key AS TEXT) = 'GPA.1' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // The refused key is third: two rows precede it and must be undone, and one follows it.
    const std::vector<PrefsEntry> batch = {intEntry("Vantrel_totalTickets", 900), intEntry("Vantrel_hintCount", 3),
                                           intEntry("GPA.1", 1), intEntry("Vantrel_adsCount", 2)};
    EXPECT_FALSE(store.setMany(batch));
    EXPECT_EQ(store.getInt("Vantrel_totalTickets"), 5);
    EXPECT_FALSE(store.hasKey("Vantrel_hintCount"));
    EXPECT_FALSE(store.hasKey("GPA.1"));
    EXPECT_FALSE(store.hasKey("Vantrel_adsCount"));
    PrefsStore reopened(file);
    EXPECT_EQ(reopened.getInt("Vantrel_totalTickets"), 5);
    EXPECT_FALSE(reopened.hasKey("Vantrel_hintCount"));
    // The refused batch left no transaction open behind it.
    EXPECT_TRUE(store.setInt("Vantrel_hintCount", 4));
    EXPECT_EQ(PrefsStore(file).getInt("Vantrel_hintCount"), 4);
    Log::clearErrors();
}

TEST(PrefsBatch, AStoreThatCannotBeWrittenSaysSoAndKeepsWhatItHad) {
    test::TempDir dir;
    const auto file = dir.path() / "prefs.db";
    PrefsStore store(file);
    ASSERT_TRUE(store.persistent());
    ASSERT_TRUE(store.setInt("Vantrel_totalTickets", 5));
    {
        // The scope ends the lock before the reads and the later writes.
        WriteLock lock(file);
        ASSERT_TRUE(lock.held());
        EXPECT_FALSE(store.setMany(std::vector<PrefsEntry>{intEntry("Vantrel_totalTickets", 900), intEntry("GPA.1", 1)}));
        EXPECT_FALSE(store.setInt("Vantrel_totalTickets", 7));
    }
    EXPECT_EQ(store.getInt("Vantrel_totalTickets"), 5);
    EXPECT_FALSE(store.hasKey("GPA.1"));
    // Once the lock is gone the store writes again.
    EXPECT_TRUE(store.setMany(std::vector<PrefsEntry>{intEntry("Vantrel_totalTickets", 900), intEntry("GPA.1", 1)}));
    PrefsStore reopened(file);
    EXPECT_EQ(reopened.getInt("Vantrel_totalTickets"), 900);
}

// A grant and its order mark survive a kill together or not at all.
TEST(PrefsBatch, AKilledBatchLeavesAllOfItOrNone) {
    test::TempDir dir;
    const auto file = dir.path() / "prefs.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    constexpr int kKeys = 12;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        // The child leaves this branch only through _exit or the kill, so it never runs on into
        // the parent's checks.
        if (child == 0) {
            PrefsStore store(file);
            for (int value = 1;; ++value) {
                std::vector<PrefsEntry> batch;
                for (int k = 0; k < kKeys; ++k) batch.push_back(intEntry("key" + std::to_string(k), value));
                // The mark ties each batch to its number: after a kill that leaves key0 at 7, all
                // twelve keys must hold 7 and GPA.order-7 must exist, but not GPA.order-8.
                batch.push_back(intEntry("GPA.order-" + std::to_string(value), 1));
                if (!store.setMany(batch)) _exit(3);
            }
        }
        // Waits 2 to 40 milliseconds, so the kill may even come before the first commit.
        usleep(std::uniform_int_distribution<unsigned>(2000, 40000)(random));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

        PrefsStore store(file);
        ASSERT_TRUE(store.persistent());
        // Batches count from 1, so 0 means that none was committed; there is then no mark to
        // expect.
        const int value = store.getInt("key0", 0);
        for (int k = 1; k < kKeys; ++k) EXPECT_EQ(store.getInt("key" + std::to_string(k), 0), value) << k;
        if (value > 0) {
            EXPECT_EQ(store.getInt("GPA.order-" + std::to_string(value)), 1);
        }
        EXPECT_FALSE(store.hasKey("GPA.order-" + std::to_string(value + 1)));
        // The next child counts from 1 again, so a mark left from this round, say GPA.order-8,
        // would fail the check above if that child stopped at 7.
        store.deleteAll();
    }
}

}  // namespace
}  // namespace vt
