/*
 * Checks the player's saved profile, in which the static fields of GameDate mirror values kept
 * under string keys in Prefs. A read copies the stored value, or a default, into its field and
 * returns it; a save writes the field and the store together. The tests write or inspect Prefs
 * directly to pin down the stored form, and call resetToDefaults to clear the fields while the
 * store stays, which stands for a restart. Bad stored values are replaced on reading and bad
 * arguments are clamped or refused, so many tests also count the logged errors. The start-up tests
 * run init as a whole, on an empty profile and on a filled one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/host/NativeHost.h"
#include "engine/host/RecordingHost.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/GameDate.h"
#include "tests/game/ProfileFixture.h"

namespace vt::testing {
namespace {

using GameDateTest = ProfileFixture;

// How a flag is stored. Inverted keeps true as 0 and false as 1, the other two keep true as 1.
// Stored1MissingIsTrue differs from Stored1 only when the key is missing, where it reads true.
enum class Encoding { Inverted, Stored1, Stored1MissingIsTrue };

// One flag with its key, its stored form, its two accessors and the field they share, so that one
// loop can test them all alike.
struct BoolCase {
    const char* key;
    Encoding encoding;
    std::function<bool()> read;
    std::function<bool(bool)> save;
    // Points at the static field itself, so it shows the value after each read or save and not a
    // copy taken when the table was built.
    const bool* field;
};

std::vector<BoolCase> boolCases() {
    using G = GameDate;
    // The keys and encodings are the saved format. Changing one of them would make profiles that
    // are already on a device read differently.
    return {
        {"Vantrel_firstStartGame", Encoding::Inverted, G::readFirstStartGame, G::saveFirstStartGame, &G::firstStartGame},
        {"Vantrel_firstStartGameVantrel", Encoding::Inverted, G::readFirstStartGameVantrel, G::saveFirstStartGameVantrel,
         &G::firstStartGameVantrel},
        {"Vantrel_WhetherRemoveAds", Encoding::Stored1, G::readWhetherRemoveAds, G::saveWhetherRemoveAds, &G::whetherRemoveAds},
        {"Vantrel_tutorial", Encoding::Inverted, G::readTutorial, G::saveTutorial, &G::showTutorial},
        {"Vantrel_canGetFreeTickets", Encoding::Stored1, G::readCanGetFreeTickets, G::saveCanGetFreeTickets,
         &G::canGetFreeTickets},
        {"Vantrel_gravity", Encoding::Stored1, G::readGravity, G::saveGravity, &G::isGravityOn},
        {"Vantrel_vibration", Encoding::Stored1MissingIsTrue, G::readVibration, G::saveVibration, &G::isVibrationOn},
        {"Vantrel_wake", Encoding::Stored1, G::readWake, G::saveWake, &G::isWakeOn},
        {"Vantrel_trail", Encoding::Inverted, G::readTrail, G::saveTrail, &G::isTrailOn},
        {"Vantrel_snowEffect", Encoding::Inverted, G::readSnowEffect, G::saveSnowEffect, &G::isSnowEffectOn},
        {"Vantrel_rateAppAddGold", Encoding::Stored1, G::readRateApp, G::saveRateApp, &G::WhetherHasRateApp},
    };
}

TEST_F(GameDateTest, EveryFlagReadsAndWritesItsOwnEncoding) {
    for (const BoolCase& c : boolCases()) {
        SCOPED_TRACE(c.key);
        // Each flag starts from an empty store, so that the first read really meets a missing key.
        Prefs::DeleteAll();
        const bool inverted = c.encoding == Encoding::Inverted;
        // A missing key: inverted flags and the vibration read true, the others false.
        EXPECT_EQ(c.read(), c.encoding != Encoding::Stored1);
        EXPECT_EQ(*c.field, c.encoding != Encoding::Stored1);
        // The store is written directly here. Going through the save function would hide an
        // encoding that is wrong in the same way on both sides.
        Prefs::SetInt(c.key, 1);
        EXPECT_EQ(c.read(), !inverted);
        Prefs::SetInt(c.key, 0);
        EXPECT_EQ(c.read(), inverted);
        EXPECT_EQ(c.save(true), true);
        // The default of -1 tells a key that was never written from a stored 0. For an inverted
        // flag, saving true has to store 0.
        EXPECT_EQ(Prefs::GetInt(c.key, -1), inverted ? 0 : 1);
        EXPECT_TRUE(*c.field);
        EXPECT_EQ(c.save(false), false);
        EXPECT_EQ(Prefs::GetInt(c.key, -1), inverted ? 1 : 0);
        EXPECT_FALSE(*c.field);
    }
}

// One whole-number value of the profile with its key, accessors and field. The two sample numbers
// must differ, or a read that ignores the store would pass.
struct IntCase {
    const char* key;
    int fresh;
    int sample;  // a valid stored value other than the fresh one
    std::function<int()> read;
    std::function<int(int)> save;
    const int* field;
};

TEST_F(GameDateTest, EveryNumberReadsItsDefaultWhenMissingAndWritesThrough) {
    using G = GameDate;
    // The samples lie inside the range each value accepts. Several are the highest one allowed,
    // such as 7 for the scene, 37 for the ball and 45 for the chosen lottery item.
    const std::vector<IntCase> cases = {
        {"Vantrel_playCount", 0, 7, G::readPlayCount, G::savePlayCount, &G::PlayCount},
        {"Vantrel_totalTickets", 0, 4321, G::readToTalTickets, G::saveToTalTickets, &G::totalTickets},
        {"Vantrel_totalLottery", 0, 12, G::readToTalLottery, G::saveToTalLottery, &G::totalLottery},
        {"Vantrel_hintCount", 0, 3, G::readHintCount, G::saveHintCount, &G::hintCount},
        {"Vantrel_bestScore", 0, 900, G::readBestScore, G::saveBestScore, &G::bestScore},
        {"Vantrel_bestScoreChallenge", 0, 800, G::readBestScoreChallenge, G::saveBestScoreChallenge, &G::bestScoreChallenge},
        {"Vantrel_bestScoreRollerMode", 0, 70, G::readBestScoreRollerMode, G::saveBestScoreRollerMode,
         &G::bestScoreRollerMode},
        {"Vantrel_bestScoreSpeedball", 0, 5120, G::readBestScoreSpeedball, G::saveBestScoreSpeedball,
         &G::bestScoreSpeedball},
        {"Vantrel_crazyModeLevel", 0, 41, G::readCrazyModeLevel, G::saveCrazyModeLevel, &G::crazyModeLevel},
        {"Vantrel_helixModeCurrentLevel", 1, 33, G::readHelixModeCurrentLevel, G::saveHelixModeCurrentLevel,
         &G::helixModeCurrentLevel},
        {"Vantrel_shopPart", 0, 2, G::readShopPart, G::saveShopPart, &G::ShopPart},
        {"Vantrel_sceneTexture", 0, 7, G::readSceneTexture, G::saveSceneTexture, &G::sceneTexture},
        {"Vantrel_ballTexture", 0, 37, G::readBallTexture, G::saveBallTexture, &G::ballTexture},
        {"Vantrel_ballCountLevel", 0, 4, G::readBallCountLevel, G::saveBallCountLevel, &G::BallCountLevel},
        {"Vantrel_lotteryChoosedIndex", 0, 45, G::readLotteryChoosedItemIndex, G::saveLotteryChoosedItemIndex,
         &G::LotteryChoosedIndex},
        {"Vantrel_adsCount", 0, 5, G::readadsCount, G::saveadsCount, &G::adsCount},
        {"Vantrel_adsCountRoller", 0, 6, G::readadsCountRoller, G::saveadsCountRoller, &G::adsCountRoller},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.key);
        // The store holds nothing under this key yet, so this is the fresh-install value: 0 for
        // most rows, but 1 for the helix level, which counts from 1.
        EXPECT_EQ(c.read(), c.fresh);
        EXPECT_EQ(c.save(c.sample), c.sample);
        EXPECT_EQ(*c.field, c.sample);
        EXPECT_EQ(Prefs::GetInt(c.key, -99), c.sample);
        // Clears the field but not the store, so the sample that comes back next can only have
        // been read from Prefs.
        GameDate::resetToDefaults();
        EXPECT_EQ(c.read(), c.sample);
        EXPECT_EQ(*c.field, c.sample);
    }
    // Valid values must pass in silence, since an error in the log stands for a damaged profile or
    // a bad argument.
    EXPECT_EQ(newErrors(), 0u);
}

TEST_F(GameDateTest, SettingsAreFloatsWithTheirOwnDefaults) {
    using G = GameDate;
    struct FloatCase {
        const char* key;
        float fresh;
        float sample;
        std::function<float()> read;
        std::function<float(float)> save;
    };
    // The sound sample is 0, which makes sure that a stored silence is not mistaken for a missing
    // key and turned back into 0.5.
    const FloatCase cases[] = {
        {"Vantrel_musicValue", 0.5f, 0.25f, G::readMusicValue, G::saveMusicValue},
        {"Vantrel_soundValue", 0.5f, 0.0f, G::readSoundValue, G::saveSoundValue},
        {"Vantrel_sensitivity", 1.0f, 1.05f, G::readSensitivity, G::saveSensitivity},
        {"Vantrel_rotateSensitivity", 0.5f, 0.75f, G::readRotateSensitivity, G::saveRotateSensitivity},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FLOAT_EQ(c.read(), c.fresh);
        c.save(c.sample);
        EXPECT_FLOAT_EQ(Prefs::GetFloat(c.key, -1.0f), c.sample);
        // After this the field no longer holds the sample, so the last check proves that it came
        // from the store.
        GameDate::resetToDefaults();
        EXPECT_FLOAT_EQ(c.read(), c.sample);
    }
}

TEST_F(GameDateTest, BoundedSavesKeepTheirLimits) {
    // A value above the limit is lowered to it, and both the return value and the store get the
    // lowered number: 15 becomes 10.
    EXPECT_EQ(GameDate::savePlayCount(15), 10);
    EXPECT_EQ(Prefs::GetInt("Vantrel_playCount"), 10);
    // Levels of this mode count from 0, so with 255 levels the highest one is 254.
    EXPECT_EQ(GameDate::saveCrazyModeLevel(300), 254);
    EXPECT_EQ(Prefs::GetInt("Vantrel_crazyModeLevel"), 254);
    // Helix levels count from 1, so here the limit is 100 itself and not 99.
    EXPECT_EQ(GameDate::saveHelixModeCurrentLevel(120), 100);
    EXPECT_EQ(Prefs::GetInt("Vantrel_helixModeCurrentLevel"), 100);

    // A level past the end is treated as the last one, so 300 writes the key that ends in 254. A
    // negative level is refused instead, as a later test shows.
    GameDate::unLockCrazyModeLevel(300);
    EXPECT_EQ(Prefs::GetInt("Vantrel_crazyModeLevelLock254"), 1);
    // The lock arrays are inverted: true means locked, and a stored 1 reads as false, which is
    // unlocked.
    EXPECT_FALSE(GameDate::crazyModeLevelLock[254]);
    GameDate::saveCrazyModeLevelFinishLock(999);
    EXPECT_EQ(Prefs::GetInt("Vantrel_crazyModeLevelFinishLock254"), 1);

    // The level counts from 1 but the array and its keys from 0, so level 1 goes to element 0.
    GameDate::saveHelixModeLevelFinishLock(1);
    EXPECT_EQ(Prefs::GetInt("Vantrel_helixModeLevelFinishLock0"), 1);
    // 150 is first lowered to level 100 and then shifted by one, which gives element 99.
    GameDate::saveHelixModeLevelFinishLock(150);
    EXPECT_EQ(Prefs::GetInt("Vantrel_helixModeLevelFinishLock99"), 1);
    EXPECT_FALSE(GameDate::helixModeLevelFinishLock[0]);
    EXPECT_FALSE(GameDate::helixModeLevelFinishLock[99]);
    // An element in the middle must be untouched, so the two saves opened only the ends they were
    // asked for.
    EXPECT_TRUE(GameDate::helixModeLevelFinishLock[50]);
}

TEST_F(GameDateTest, ArraysKeepOneKeyPerElement) {
    GameDate::saveSceneLock(3);
    GameDate::saveBallLock(12);
    GameDate::saveWhetherGetLotteryReward(81);
    EXPECT_EQ(Prefs::GetInt("Vantrel_sceneLock3"), 1);
    EXPECT_EQ(Prefs::GetInt("Vantrel_ballLock12"), 1);
    EXPECT_EQ(Prefs::GetInt("Vantrel_whetherGetLotteryReward81"), 1);

    // The fields are cleared, so each array below has to be rebuilt from its separate keys.
    GameDate::resetToDefaults();
    const auto& scenes = GameDate::readSceneLock();
    // Element 3 has a stored 1 and is open. Element 2 has no key, and a missing lock key reads as
    // locked.
    EXPECT_FALSE(scenes[3]);
    EXPECT_TRUE(scenes[2]);
    EXPECT_FALSE(GameDate::readBallLock()[12]);
    // This array is not inverted: a stored 1 means that the reward was taken, and a missing key
    // reads false.
    EXPECT_TRUE(GameDate::readWhetherGetLotteryReward()[81]);
    EXPECT_FALSE(GameDate::whetherGetLotteryReward[80]);
    EXPECT_TRUE(GameDate::readCrazyModeLevelLock()[0]);
    EXPECT_TRUE(GameDate::readCrazyModeLevelFinishLock()[254]);
}

TEST_F(GameDateTest, ABallPackageUnlocksItsSixBallsAndNoOther) {
    GameDate::UnlockBallPackage(1);
    for (int ball = 0; ball < GameDate::ballSkinCount; ++ball) {
        // Package 1 covers balls 32 to 37, the six that follow package 0 with its balls 26 to 31.
        const bool inPackage = ball >= 32 && ball <= 37;
        // Checks both sides for every ball: the store has a key only for the six in the package,
        // and only those six fields turn to unlocked.
        EXPECT_EQ(Prefs::HasKey("Vantrel_ballLock" + std::to_string(ball)), inPackage) << ball;
        EXPECT_EQ(GameDate::ballLock[static_cast<std::size_t>(ball)], !inPackage) << ball;
    }
    // Only the first and the last ball of this package are checked, once through a fresh read and
    // once in the field.
    GameDate::UnlockBallPackage(0);
    EXPECT_FALSE(GameDate::readBallLock()[26]);
    EXPECT_FALSE(GameDate::ballLock[31]);
    // Counting the keys catches a stray write whatever its name. Package 2 would start at ball 38,
    // which lies beyond the last ball, 37.
    const std::size_t keys = Prefs::entries().size();
    GameDate::UnlockBallPackage(2);
    GameDate::UnlockBallPackage(-1);
    EXPECT_EQ(Prefs::entries().size(), keys);
}

// Each index lies just outside its array or below the first level. The helix level 0 is refused
// because levels there start at 1, and element -1 does not exist.
TEST_F(GameDateTest, ElementsOutsideTheArraysAreRefused) {
    GameDate::saveSceneLock(8);
    GameDate::saveBallLock(-1);
    GameDate::saveWhetherGetLotteryReward(82);
    GameDate::saveHelixModeLevelFinishLock(0);
    GameDate::unLockCrazyModeLevel(-4);
    // A refused save must leave nothing behind, not even a key for an element that does not exist.
    // Each of the five calls logs one error.
    EXPECT_TRUE(Prefs::entries().empty());
    EXPECT_EQ(newErrors(), 5u);
}

TEST_F(GameDateTest, AdvertCountersUseTheirUnderscoreKeys) {
    // No count is stored yet, so the first save gives 1 and the second, which is checked, gives 2.
    // The argument is the ball, not the amount to add.
    GameDate::readWatchAdsCountHasDoneCurrentBall(26);
    GameDate::saveWatchAdsCountHasDoneCurrentBall(26);
    EXPECT_EQ(GameDate::saveWatchAdsCountHasDoneCurrentBall(26), 2);
    EXPECT_EQ(Prefs::GetInt("Vantrel_watchadscounthasdonecurrentball_26"), 2);
    EXPECT_EQ(GameDate::watchAdsCountHasDoneCurrentBall, 2);

    GameDate::readWatchAdsCountHasDoneCurrentScene(5);
    GameDate::saveWatchAdsCountHasDoneCurrentScene(5);
    EXPECT_EQ(Prefs::GetInt("Vantrel_watchadscounthasdonecurrentscene_5"), 1);
    // Each scene has a key of its own, so scene 5 has its one advert while scene 4 still reads 0.
    EXPECT_EQ(GameDate::readWatchAdsCountHasDoneCurrentScene(5), 1);
    EXPECT_EQ(GameDate::readWatchAdsCountHasDoneCurrentScene(4), 0);
}

// A late advert callback for ball 26 arrives after the shop opened ball 3's dialog (which read 3's
// count into the shared field): 26 still gets its own count + 1, and 3's count is untouched.
TEST_F(GameDateTest, ALateAdvertCreditsTheItemItWasWatchedFor) {
    // The two counts differ on purpose. A save that added 1 to the shared field would give ball 26
    // a count of 2, taken from ball 3, instead of 5.
    Prefs::SetInt("Vantrel_watchadscounthasdonecurrentball_26", 4);
    Prefs::SetInt("Vantrel_watchadscounthasdonecurrentball_3", 1);
    GameDate::readWatchAdsCountHasDoneCurrentBall(26);
    GameDate::readWatchAdsCountHasDoneCurrentBall(3);
    // The save takes the count from the key of ball 26 and not from the last read, so an advert is
    // credited correctly whatever dialog is open by now.
    EXPECT_EQ(GameDate::saveWatchAdsCountHasDoneCurrentBall(26), 5);
    EXPECT_EQ(Prefs::GetInt("Vantrel_watchadscounthasdonecurrentball_26"), 5);
    EXPECT_EQ(Prefs::GetInt("Vantrel_watchadscounthasdonecurrentball_3"), 1);
}

TEST_F(GameDateTest, AdvertRequirementsAreCopiedFromTheFixedTables) {
    // The read functions return the arrays that the rest of the game uses, filled from fixed
    // tables. Nothing is stored for them, so no key is involved.
    const auto& scenes = GameDate::readWatchAdsCountRequireCurrentScene();
    const auto& balls = GameDate::readWatchAdsCountRequireCurrentBall();
    EXPECT_EQ(scenes[1], 10);
    EXPECT_EQ(scenes[7], 40);
    // 0 means that no advert is required, as for the first ball.
    EXPECT_EQ(balls[0], 0);
    EXPECT_EQ(balls[14], 10);
    EXPECT_EQ(balls[27], 40);
    EXPECT_EQ(GameDate::ballSkinPrice[13], 1000);
    EXPECT_EQ(GameDate::sceneSkinPrice[6], 500000);
    EXPECT_EQ(GameDate::BallCountLevelUpgradeNeed[4], 50000);
}

TEST_F(GameDateTest, OrdersAreRememberedAcrossAReopenedStore) {
    // This test needs a real folder, as it closes the store and opens it again. The process id
    // keeps parallel runs apart.
    const auto dir = std::filesystem::temp_directory_path() / ("vantrel-orders-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // The rest of the test means nothing without an open store, so a failure here stops it.
    ASSERT_TRUE(Prefs::open(dir));
    EXPECT_FALSE(GameDate::checkOrderSuccess("GPA.3312-0001"));
    GameDate::saveOrder("GPA.3312-0001");
    EXPECT_TRUE(GameDate::checkOrderSuccess("GPA.3312-0001"));
    // The order id itself is the key, with no prefix.
    EXPECT_EQ(Prefs::GetInt("GPA.3312-0001"), 1);
    // Closing and opening again makes the next check depend on what was kept in the folder and not
    // on memory.
    Prefs::close();
    ASSERT_TRUE(Prefs::open(dir));
    EXPECT_TRUE(GameDate::checkOrderSuccess("GPA.3312-0001"));
    EXPECT_FALSE(GameDate::checkOrderSuccess("GPA.3312-0002"));
    // Any stored value but 0 counts as processed.
    Prefs::SetInt("GPA.3312-0003", 7);
    EXPECT_TRUE(GameDate::checkOrderSuccess("GPA.3312-0003"));
    // Closed before the folder is removed, so that the store does not still have it open.
    Prefs::close();
    std::filesystem::remove_all(dir);
}

TEST_F(GameDateTest, AnOrderIdThatIsEmptyOrAProfileKeyIsABadPayload) {
    // Gives one of the bad ids a real value. An order saved under that name would overwrite the 50
    // tickets with 1.
    GameDate::saveToTalTickets(50);
    for (const char* bad : {"", "Vantrel_totalTickets", "Vantrel_firstStartGame"}) {
        SCOPED_TRACE(bad);
        // Read as already processed, so no grant follows; never written.
        EXPECT_TRUE(GameDate::checkOrderSuccess(bad));
        GameDate::saveOrder(bad);
    }
    EXPECT_EQ(Prefs::GetInt("Vantrel_totalTickets"), 50);
    EXPECT_FALSE(Prefs::HasKey("Vantrel_firstStartGame"));
    EXPECT_FALSE(Prefs::HasKey(""));
    // Each of the three bad ids logs one error when it is checked and one when it is saved, which
    // makes six.
    EXPECT_EQ(newErrors(), 6u);
}

// A damaged or foreign store must not make later code index past its tables.
TEST_F(GameDateTest, StoredValuesOutOfRangeAreReadAsFreshOrIntoTheirRanges) {
    // One stored value that is out of range and the value the read must give in its place.
    struct Case {
        const char* key;
        int stored;
        std::function<int()> read;
        int expected;
    };
    using G = GameDate;
    // Two rules are at work. An index of something owned or chosen falls back to 0, so a ball
    // stored as 38 does not become ball 37. A level or play count moves to the nearest limit, so
    // 255 becomes 254 and -3 becomes 1.
    const Case cases[] = {
        // What the player pays for goes back to its fresh-install value, never to the dearest item.
        {"Vantrel_ballTexture", 99, G::readBallTexture, 0},
        {"Vantrel_ballTexture", 38, G::readBallTexture, 0},
        {"Vantrel_sceneTexture", -1, G::readSceneTexture, 0},
        {"Vantrel_sceneTexture", 8, G::readSceneTexture, 0},
        {"Vantrel_ballCountLevel", 7, G::readBallCountLevel, 0},
        {"Vantrel_ballCountLevel", -2, G::readBallCountLevel, 0},
        {"Vantrel_shopPart", 3, G::readShopPart, 0},
        {"Vantrel_lotteryChoosedIndex", 46, G::readLotteryChoosedItemIndex, 0},
        // Levels keep their clamps.
        {"Vantrel_helixModeCurrentLevel", -3, G::readHelixModeCurrentLevel, 1},
        {"Vantrel_helixModeCurrentLevel", 250, G::readHelixModeCurrentLevel, 100},
        {"Vantrel_crazyModeLevel", 255, G::readCrazyModeLevel, 254},
        {"Vantrel_playCount", 12, G::readPlayCount, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Prefs::SetInt(c.key, c.stored);
        // The error count goes on growing through the loop, so each row compares with the count
        // just before its own read.
        const std::size_t before = newErrors();
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(newErrors(), before + 1);
        // The message has to name the key, as that is what tells which stored value was damaged.
        EXPECT_NE(lastError().find(c.key), std::string::npos) << lastError();
    }
    // Settings are clamped into their range, so 3.0 becomes 1.0. The sensitivity has a range of
    // its own, whose lower limit is 0.95.
    Prefs::SetFloat("Vantrel_musicValue", 3.0f);
    EXPECT_FLOAT_EQ(GameDate::readMusicValue(), 1.0f);
    Prefs::SetFloat("Vantrel_sensitivity", 0.2f);
    EXPECT_FLOAT_EQ(GameDate::readSensitivity(), 0.95f);
    // Infinity is not clamped to the upper limit but treated as no value at all, so the default
    // 0.5 comes back.
    Prefs::SetFloat("Vantrel_soundValue", std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(GameDate::readSoundValue(), 0.5f);
}

TEST_F(GameDateTest, ASettingWithNoStoredFormIsRefused) {
    GameDate::saveMusicValue(0.3f);
    // NaN compares false with everything, so a plain range clamp can let it through. The save
    // refuses it and returns the value already held, and field and store both stay at 0.3.
    EXPECT_FLOAT_EQ(GameDate::saveMusicValue(std::numeric_limits<float>::quiet_NaN()), 0.3f);
    EXPECT_FLOAT_EQ(GameDate::musicValue, 0.3f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Vantrel_musicValue"), 0.3f);
    EXPECT_EQ(newErrors(), 1u);
}

TEST_F(GameDateTest, SavesOfAnIndexOutsideItsTableAreRefused) {
    GameDate::saveBallTexture(5);
    // A refused save returns the current value, here the 5 saved just before. A caller that uses
    // the result therefore still has a valid index.
    EXPECT_EQ(GameDate::saveBallTexture(38), 5);
    EXPECT_EQ(GameDate::saveSceneTexture(-1), 0);
    // 5 is one past the highest ball count level, 4, so the level stays at its fresh 0.
    EXPECT_EQ(GameDate::saveBallCountLevel(5), 0);
    EXPECT_EQ(Prefs::GetInt("Vantrel_ballTexture"), 5);
    // The refusal comes before the write, so no key appears for a value that was never accepted.
    EXPECT_FALSE(Prefs::HasKey("Vantrel_sceneTexture"));
    EXPECT_EQ(newErrors(), 3u);
}

TEST_F(GameDateTest, AFreshInstallStartsAsDesigned) {
    Engine engine;
    // install returns the host it was given, so the cast back to RecordingHost is valid. It has to
    // be in place before init, which already calls the host.
    auto& host = static_cast<RecordingHost&>(NativeHost::install(engine, std::make_unique<RecordingHost>()));
    // Set before init, because init fills the platform flags and chooses its host call from it.
    Application::setPlatform(RuntimePlatform::Android);
    GameDate::init();
    EXPECT_TRUE(GameDate::androidPlatform);
    EXPECT_FALSE(GameDate::iosPlatform);
    // The whole list is compared, so an additional host call during a first start would fail here
    // too.
    EXPECT_EQ(host.calls(), std::vector<HostCall>{HostCall::android("internalGoogleGetInstallReferrer")});

    // init turns the flag off as part of the first start. As it is an inverted flag, false is
    // stored as 1, and the next start sees that it is not the first.
    EXPECT_FALSE(GameDate::firstStartGame);
    EXPECT_EQ(Prefs::GetInt("Vantrel_firstStartGame"), 1);
    EXPECT_EQ(GameDate::totalTickets, 0);
    EXPECT_TRUE(Prefs::HasKey("Vantrel_totalTickets"));
    EXPECT_EQ(GameDate::sceneTexture, 0);
    EXPECT_EQ(GameDate::ballTexture, 0);
    // Only the first scene and the first ball are open on a new profile, so false is expected at
    // index 0 and true at all others.
    for (int i = 0; i < GameDate::sceneSkinCount; ++i) EXPECT_EQ(GameDate::sceneLock[static_cast<std::size_t>(i)], i != 0);
    for (int i = 0; i < GameDate::ballSkinCount; ++i) EXPECT_EQ(GameDate::ballLock[static_cast<std::size_t>(i)], i != 0);
    for (int i = 0; i < GameDate::crazyModeLevelCount; ++i) {
        EXPECT_EQ(GameDate::crazyModeLevelLock[static_cast<std::size_t>(i)], i != 0);
    }
    EXPECT_FLOAT_EQ(GameDate::musicValue, 0.5f);
    EXPECT_FLOAT_EQ(GameDate::soundValue, 0.5f);
    EXPECT_TRUE(GameDate::isVibrationOn);
    EXPECT_TRUE(GameDate::isTrailOn);
    EXPECT_TRUE(GameDate::isSnowEffectOn);
    EXPECT_FALSE(GameDate::isGravityOn);
    EXPECT_FALSE(GameDate::isWakeOn);
    EXPECT_FLOAT_EQ(GameDate::sensitivity, 1.0f);
    EXPECT_FLOAT_EQ(GameDate::rotateSensitivity, 0.5f);
    EXPECT_EQ(GameDate::helixModeCurrentLevel, 1);
    // init switches off only the plain first-start flag. The tutorial and the second first-start
    // flag stay true and have no key yet.
    EXPECT_TRUE(GameDate::showTutorial);
    EXPECT_TRUE(GameDate::firstStartGameVantrel);
    EXPECT_EQ(GameDate::WatchAdsCountRequireCurrentBall[27], 40);
    // The five keys of a first start, and nothing else.
    EXPECT_EQ(Prefs::dumpText(),
              "Vantrel_ballLock0\tint\t1\nVantrel_crazyModeLevelLock0\tint\t1\nVantrel_firstStartGame\tint\t1\n"
              "Vantrel_sceneLock0\tint\t1\nVantrel_totalTickets\tint\t0\n");
}

TEST_F(GameDateTest, ASecondStartKeepsTheProfileAndRunsNoFirstStartStep) {
    Engine engine;
    auto& host = static_cast<RecordingHost&>(NativeHost::install(engine, std::make_unique<RecordingHost>()));
    Application::setPlatform(RuntimePlatform::Android);
    // The first start, which writes the keys that the second one below has to find.
    GameDate::init();
    GameDate::saveToTalTickets(640);
    GameDate::saveBallLock(5);
    // Drops the calls recorded by the first start, so that the later check sees only those of the
    // second.
    host.clear();

    // The fields go back to their defaults while the store stays as it is, as after closing and
    // starting the game again.
    GameDate::resetToDefaults();
    GameDate::init();
    // The referrer is asked for only on a first start, so a second init must not call the host at
    // all.
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(GameDate::totalTickets, 640);
    // The ball that was bought stays open: its lock is read back as a stored 1, which means false.
    EXPECT_FALSE(GameDate::ballLock[5]);
    EXPECT_FALSE(GameDate::firstStartGame);
}

TEST_F(GameDateTest, ThePlatformIsAskedOfTheEngine) {
    // Each platform with the expected pair of answers, Android first and then iOS. A desktop is
    // neither of the two.
    const std::pair<RuntimePlatform, std::pair<bool, bool>> cases[] = {
        {RuntimePlatform::Android, {true, false}},
        {RuntimePlatform::IPhone, {false, true}},
        {RuntimePlatform::LinuxDesktop, {false, false}},
    };
    for (const auto& [platform, flags] : cases) {
        Application::setPlatform(platform);
        EXPECT_EQ(GameDate::isAndroidPlatform(), flags.first);
        EXPECT_EQ(GameDate::isIOSPlatform(), flags.second);
        // The fields must follow the platform on each change. A value kept from the previous row
        // would fail here.
        EXPECT_EQ(GameDate::androidPlatform, flags.first);
        EXPECT_EQ(GameDate::iosPlatform, flags.second);
    }
}

}  // namespace
}  // namespace vt::testing

namespace vt::testing {
namespace {

using GameDateCounters = ProfileFixture;

// A counter stored below 0, or a value of the other kind under a key (a damaged or foreign store),
// is never taken as it is: it reads as 0 (or the key's default) with an error naming the key.
TEST_F(GameDateCounters, NegativeOrWrongKindValuesAreReadAsDefaultsAndSaidSo) {
    using G = GameDate;
    // The value is stored by a function because rows need different kinds, and all reads return a
    // double so that counters, flags and settings fit in one table.
    struct Case {
        const char* key;
        std::function<void()> store;
        std::function<double()> read;
        double expected;
    };
    // The wrong-kind rows hold numbers that would look valid if converted: 3.0 for the ball, 1.0
    // for a flag, 1 for the music. Each must still give the default, such as 0.5 for the music.
    const Case cases[] = {
        {"Vantrel_totalTickets", [] { Prefs::SetInt("Vantrel_totalTickets", -5); }, [] { return G::readToTalTickets(); }, 0},
        {"Vantrel_totalLottery", [] { Prefs::SetInt("Vantrel_totalLottery", std::numeric_limits<int>::min()); },
         [] { return G::readToTalLottery(); }, 0},
        {"Vantrel_hintCount", [] { Prefs::SetInt("Vantrel_hintCount", -1); }, [] { return G::readHintCount(); }, 0},
        {"Vantrel_bestScore", [] { Prefs::SetInt("Vantrel_bestScore", -400); }, [] { return G::readBestScore(); }, 0},
        {"Vantrel_adsCountRoller", [] { Prefs::SetInt("Vantrel_adsCountRoller", -2); }, [] { return G::readadsCountRoller(); }, 0},
        {"Vantrel_watchadscounthasdonecurrentball_4", [] { Prefs::SetInt("Vantrel_watchadscounthasdonecurrentball_4", -9); },
         [] { return G::readWatchAdsCountHasDoneCurrentBall(4); }, 0},
        {"Vantrel_totalTickets", [] { Prefs::SetFloat("Vantrel_totalTickets", 12.5f); }, [] { return G::readToTalTickets(); }, 0},
        {"Vantrel_ballTexture", [] { Prefs::SetFloat("Vantrel_ballTexture", 3.0f); }, [] { return G::readBallTexture(); }, 0},
        {"Vantrel_wake", [] { Prefs::SetFloat("Vantrel_wake", 1.0f); }, [] { return G::readWake() ? 1 : 0; }, 0},
        {"Vantrel_musicValue", [] { Prefs::SetInt("Vantrel_musicValue", 1); }, [] { return G::readMusicValue(); }, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.store();
        // Exactly one error per read is wanted, so the count is taken after storing and before
        // reading.
        const std::size_t before = newErrors();
        EXPECT_DOUBLE_EQ(c.read(), c.expected);
        EXPECT_EQ(newErrors(), before + 1);
        EXPECT_NE(lastError().find(c.key), std::string::npos) << lastError();
        // Some keys appear in two rows, such as the tickets, once negative and once as a float.
        // Deleting the key lets each row start clean.
        Prefs::DeleteKey(c.key);
    }
}

// Start-up reads every stored value into its field: a value unlike the fresh install's under each
// key comes back in its field after the boot's read.
TEST_F(GameDateCounters, StartUpReadsEveryStoredValue) {
    using G = GameDate;
    // One stored value and a function that gives its field in the stored form, so that flags,
    // numbers and settings can be compared in the same way.
    struct Stored {
        const char* key;
        double value;
        bool isFloat;
        std::function<double()> field;
    };
    // These helpers keep a reference to the static field, not its value. The table is built before
    // init runs, so a copy would still show the old value at the final check.
    const auto b = [](const bool& f) { return [&f] { return f ? 1.0 : 0.0; }; };
    const auto i = [](const int& f) { return [&f] { return static_cast<double>(f); }; };
    const auto f = [](const float& v) { return [&v] { return static_cast<double>(v); }; };
    // Each value differs from the fresh install's, or a read that init leaves out would go
    // unnoticed. The floats, such as 1.03125, have an exact binary form and can be compared as
    // doubles.
    const std::vector<Stored> cases = {
        // Inverted flags: stored 1 is false.
        {"Vantrel_firstStartGameVantrel", 1, false, [&] { return G::firstStartGameVantrel ? 0.0 : 1.0; }},
        {"Vantrel_tutorial", 1, false, [&] { return G::showTutorial ? 0.0 : 1.0; }},
        {"Vantrel_trail", 1, false, [&] { return G::isTrailOn ? 0.0 : 1.0; }},
        {"Vantrel_snowEffect", 1, false, [&] { return G::isSnowEffectOn ? 0.0 : 1.0; }},
        {"Vantrel_WhetherRemoveAds", 1, false, b(G::whetherRemoveAds)},
        {"Vantrel_canGetFreeTickets", 1, false, b(G::canGetFreeTickets)},
        {"Vantrel_gravity", 1, false, b(G::isGravityOn)},
        {"Vantrel_vibration", 0, false, b(G::isVibrationOn)},
        {"Vantrel_wake", 1, false, b(G::isWakeOn)},
        {"Vantrel_rateAppAddGold", 1, false, b(G::WhetherHasRateApp)},
        {"Vantrel_playCount", 7, false, i(G::PlayCount)},
        {"Vantrel_totalTickets", 4321, false, i(G::totalTickets)},
        {"Vantrel_totalLottery", 17, false, i(G::totalLottery)},
        {"Vantrel_hintCount", 6, false, i(G::hintCount)},
        {"Vantrel_bestScore", 980, false, i(G::bestScore)},
        {"Vantrel_bestScoreChallenge", 760, false, i(G::bestScoreChallenge)},
        {"Vantrel_bestScoreRollerMode", 55, false, i(G::bestScoreRollerMode)},
        {"Vantrel_bestScoreSpeedball", 3300, false, i(G::bestScoreSpeedball)},
        {"Vantrel_crazyModeLevel", 12, false, i(G::crazyModeLevel)},
        {"Vantrel_helixModeCurrentLevel", 9, false, i(G::helixModeCurrentLevel)},
        {"Vantrel_shopPart", 2, false, i(G::ShopPart)},
        {"Vantrel_sceneTexture", 3, false, i(G::sceneTexture)},
        {"Vantrel_ballTexture", 21, false, i(G::ballTexture)},
        {"Vantrel_ballCountLevel", 4, false, i(G::BallCountLevel)},
        {"Vantrel_lotteryChoosedIndex", 40, false, i(G::LotteryChoosedIndex)},
        {"Vantrel_adsCount", 3, false, i(G::adsCount)},
        {"Vantrel_adsCountRoller", 2, false, i(G::adsCountRoller)},
        {"Vantrel_musicValue", 0.25, true, f(G::musicValue)},
        {"Vantrel_soundValue", 0.75, true, f(G::soundValue)},
        {"Vantrel_sensitivity", 1.03125, true, f(G::sensitivity)},
        {"Vantrel_rotateSensitivity", 0.125, true, f(G::rotateSensitivity)},
        // One element of each array.
        {"Vantrel_whetherGetLotteryReward5", 1, false, [&] { return G::whetherGetLotteryReward[5] ? 1.0 : 0.0; }},
        {"Vantrel_crazyModeLevelLock7", 1, false, [&] { return G::crazyModeLevelLock[7] ? 0.0 : 1.0; }},
        {"Vantrel_crazyModeLevelFinishLock7", 1, false, [&] { return G::crazyModeLevelFinishLock[7] ? 0.0 : 1.0; }},
        {"Vantrel_helixModeLevelFinishLock3", 1, false, [&] { return G::helixModeLevelFinishLock[3] ? 0.0 : 1.0; }},
        {"Vantrel_sceneLock4", 1, false, [&] { return G::sceneLock[4] ? 0.0 : 1.0; }},
        {"Vantrel_ballLock30", 1, false, [&] { return G::ballLock[30] ? 0.0 : 1.0; }},
    };
    Prefs::SetInt("Vantrel_firstStartGame", 1);  // a second start: the first-start steps change nothing
    for (const Stored& s : cases) {
        // The kind matters as much as the number: a setting stored as an int, or a counter stored
        // as a float, would be rejected and read as its default.
        if (s.isFloat) {
            Prefs::SetFloat(s.key, static_cast<float>(s.value));
        } else {
            Prefs::SetInt(s.key, static_cast<int>(s.value));
        }
    }
    // Clears the fields after the store is filled, so a value found afterwards can only have come
    // from the reads in init.
    GameDate::resetToDefaults();
    GameDate::init();
    for (const Stored& s : cases) EXPECT_DOUBLE_EQ(s.field(), s.value) << s.key;
    // Also shows that all the stored samples are in range and of the right kind, since a bad one
    // would have logged an error.
    EXPECT_EQ(newErrors(), 0u) << lastError();
}

}  // namespace
}  // namespace vt::testing
