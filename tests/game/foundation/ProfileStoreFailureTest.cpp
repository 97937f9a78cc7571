#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/Prefs.h"
#include "game/foundation/GameDate.h"
#include "tests/game/ProfileFixture.h"

namespace vt::testing {
namespace {

// A profile kept on file, whose store another process holds locked for a while: every write waits,
// then fails, as on a full disk or a read-only file.
class ProfileStoreFailure : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        std::filesystem::remove_all(dir);
        ASSERT_TRUE(Prefs::open(dir));
        GameDate::init();
    }
    void TearDown() override {
        unlock();
        ProfileFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    void lock() {
        sqlite3_open_v2((dir / Prefs::kFileName).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void unlock() {
        if (!db) return;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }

    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vantrel-fail-" + std::to_string(getpid()));
    sqlite3* db = nullptr;
};

TEST_F(ProfileStoreFailure, AFailedWriteKeepsMemoryAsStoredAndTellsTheCaller) {
    ASSERT_EQ(GameDate::saveToTalTickets(300), 300);
    lock();
    // Tickets shown now would vanish at the next start; they are never shown.
    EXPECT_EQ(GameDate::saveToTalTickets(800), 300);
    EXPECT_EQ(GameDate::totalTickets, 300);
    ProfileChange grant;
    grant.reason = "zelkor_tobbinax_ballpackage_0";
    grant.order = "GPA.9";
    grant.tickets = 5000;
    grant.balls = GameDate::packageBalls(0);
    EXPECT_FALSE(GameDate::saveChange(grant));
    EXPECT_EQ(GameDate::totalTickets, 300);
    EXPECT_TRUE(GameDate::ballLock[26]);
    unlock();
    // Nothing was remembered, so the order can still be granted, once.
    EXPECT_FALSE(GameDate::checkOrderSuccess("GPA.9"));
    EXPECT_TRUE(GameDate::saveChange(grant));
    EXPECT_FALSE(GameDate::saveChange(grant));
    GameDate::init();
    EXPECT_EQ(GameDate::totalTickets, 5300);
    EXPECT_FALSE(GameDate::ballLock[31]);
}

}  // namespace
}  // namespace vt::testing
