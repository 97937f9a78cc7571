/*
 * Checks Prefs with no store opened, with one opened in a temporary folder, and with a folder that
 * cannot be made. The store and the error log are reached through static calls and so carry over
 * between tests, which is why the fixture closes the one and clears the other first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/prefs/TempDir.h"

namespace vt {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::close();
        Log::clearErrors();
    }
    void TearDown() override { Prefs::close(); }

    // Destroyed after TearDown has closed the store, so the folder is not removed under an open
    // one.
    test::TempDir dir_;
};

TEST_F(PrefsTest, WithNoStoreOpenedSettingsLiveInMemory) {
    EXPECT_FALSE(Prefs::store().persistent());
    EXPECT_EQ(Prefs::GetInt("Vantrel_playCount", 4), 4);
    Prefs::SetInt("Vantrel_playCount", 2);
    Prefs::SetFloat("Vantrel_musicValue", 0.3f);
    EXPECT_EQ(Prefs::GetInt("Vantrel_playCount"), 2);
    EXPECT_EQ(Prefs::GetFloat("Vantrel_musicValue"), 0.3f);
    EXPECT_TRUE(Log::errors().empty());
}

TEST_F(PrefsTest, OpenCreatesTheDataFolderAndSettingsOutliveClose) {
    const auto dataDir = dir_.path() / "share" / "vantrel";
    ASSERT_TRUE(Prefs::open(dataDir));
    EXPECT_TRUE(std::filesystem::is_regular_file(dataDir / Prefs::kFileName));
    Prefs::SetInt("Vantrel_totalTickets", 1200);
    Prefs::SetFloat("Vantrel_soundValue", 0.8f);
    Prefs::SetInt("GPA.0001", 1);
    Prefs::DeleteKey("GPA.0001");
    Prefs::close();
    // The key must be gone here, or the reads after reopening would not prove that the values came
    // from disk.
    EXPECT_FALSE(Prefs::HasKey("Vantrel_totalTickets"));

    ASSERT_TRUE(Prefs::open(dataDir));
    EXPECT_TRUE(Prefs::HasKey("Vantrel_totalTickets"));
    EXPECT_FALSE(Prefs::HasKey("GPA.0001"));
    EXPECT_EQ(Prefs::GetInt("Vantrel_totalTickets"), 1200);
    EXPECT_EQ(Prefs::GetFloat("Vantrel_soundValue", 0.5f), 0.8f);
    // Sorted by key: the sound value comes first although it was set second.
    EXPECT_EQ(Prefs::dumpText(), "Vantrel_soundValue\tfloat\t0.8\nVantrel_totalTickets\tint\t1200\n");
    EXPECT_EQ(Prefs::entries().size(), 2u);
    Prefs::DeleteAll();
    EXPECT_EQ(Prefs::dumpText(), "");
    EXPECT_TRUE(Log::errors().empty());
}

TEST_F(PrefsTest, ADataFolderThatCannotBeMadeLeavesSettingsInMemory) {
    const auto blocker = dir_.path() / "blocker";
    std::ofstream(blocker) << "a file where the folder should go";
    // A path below a regular file can never become a folder, so the open has to fail.
    EXPECT_FALSE(Prefs::open(blocker / "vantrel"));
    EXPECT_EQ(Log::errors().size(), 1u);
    Prefs::SetInt("Vantrel_totalTickets", 5);
    EXPECT_EQ(Prefs::GetInt("Vantrel_totalTickets"), 5);
}

}  // namespace
}  // namespace vt
