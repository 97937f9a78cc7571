/*
 * Exercises a key-value store of ints and floats kept in an SQLite file, through its public calls
 * and, in places, through the file behind it. Most tests write through one PrefsStore and read
 * back from it; those about persistence close it or open a second one on the same path, so the
 * answers have to come from disk. The fixture gives each test its own folder and an emptied error
 * log, which lets tests assert exact error counts. Two tests go around the store: one adds a row
 * with raw SQLite, the other caps the process's file size to make writes fail.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/resource.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/TempDir.h"

namespace vt {
namespace {

// A numbered key ("i3", "f3").
std::string numbered(char prefix, std::size_t i) {
    // Parentheses matter: with braces this would be a two-character string, the character with
    // code 1 and then the prefix.
    std::string key(1, prefix);
    key += std::to_string(i);
    return key;
}

class PrefsStoreTest : public ::testing::Test {
protected:
    // The error log is shared by the whole process, so errors left by an earlier test would spoil
    // the counts checked here.
    void SetUp() override { Log::clearErrors(); }
    std::filesystem::path file() const { return dir_.path() / "prefs.db"; }

    // Destroyed after the test body has ended, so stores local to a test are closed before their
    // folder is removed.
    test::TempDir dir_;
};

TEST_F(PrefsStoreTest, MissingKeysAnswerTheDefaultAndSetKeysTheirValue) {
    PrefsStore store(file());
    ASSERT_TRUE(store.persistent());
    EXPECT_FALSE(store.hasKey("Vantrel_totalTickets"));
    EXPECT_EQ(store.getInt("Vantrel_totalTickets"), 0);
    EXPECT_EQ(store.getInt("Vantrel_helixModeCurrentLevel", 1), 1);
    EXPECT_EQ(store.getFloat("Vantrel_musicValue", 0.5f), 0.5f);

    EXPECT_TRUE(store.setInt("Vantrel_totalTickets", 420));
    EXPECT_TRUE(store.setFloat("Vantrel_musicValue", 0.25f));
    EXPECT_TRUE(store.hasKey("Vantrel_totalTickets"));
    // The default differs from the stored value here, so a lookup that missed could not pass.
    EXPECT_EQ(store.getInt("Vantrel_totalTickets", -1), 420);
    EXPECT_EQ(store.getFloat("Vantrel_musicValue", 0.5f), 0.25f);

    EXPECT_TRUE(store.setInt("Vantrel_totalTickets", 17));
    EXPECT_EQ(store.getInt("Vantrel_totalTickets"), 17);

    EXPECT_TRUE(store.deleteKey("Vantrel_totalTickets"));
    EXPECT_FALSE(store.hasKey("Vantrel_totalTickets"));
    EXPECT_EQ(store.getInt("Vantrel_totalTickets", 9), 9);
    // Deleting a key that does not exist counts as success and logs nothing.
    EXPECT_TRUE(store.deleteKey("never set"));

    // The float set above is still stored at this point, so the empty list shows that deleteAll
    // removed something.
    EXPECT_TRUE(store.deleteAll());
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(Log::errors().empty());
}

TEST_F(PrefsStoreTest, AValueOfTheOtherKindReadsAsMissingUntilReplaced) {
    PrefsStore store(file());
    store.setFloat("Vantrel_sensitivity", 1.5f);
    EXPECT_TRUE(store.hasKey("Vantrel_sensitivity"));
    EXPECT_EQ(store.getInt("Vantrel_sensitivity", 7), 7);
    EXPECT_EQ(store.getFloat("Vantrel_sensitivity"), 1.5f);

    store.setInt("Vantrel_sensitivity", 3);
    EXPECT_EQ(store.getFloat("Vantrel_sensitivity", 0.5f), 0.5f);
    EXPECT_EQ(store.getInt("Vantrel_sensitivity"), 3);
    // One row per key, whatever its kind: the int took the float's place instead of being added
    // next to it.
    ASSERT_EQ(store.entries().size(), 1u);
    EXPECT_EQ(store.entries()[0].kind, PrefsKind::Int);
}

TEST_F(PrefsStoreTest, ExtremeNumbersComeBackBitForBitAfterReopening) {
    const std::vector<int> ints = {std::numeric_limits<int>::min(), -1, 0, 1, std::numeric_limits<int>::max()};
    // The list has values that a careless round trip changes: 0.1f has no exact binary form, and
    // -0.0f equals 0.0f under ==, which is why the check below compares bits.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    {
        // The inner scope closes this store, so the reads below come from the file and not from
        // anything it held in memory.
        PrefsStore store(file());
        for (std::size_t i = 0; i < ints.size(); ++i) store.setInt(numbered('i', i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) store.setFloat(numbered('f', i), floats[i]);
    }
    PrefsStore store(file());
    // The default 5 is in neither list, so a lost row cannot pass as a stored one.
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.getInt(numbered('i', i), 5), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // A whole-number float must stay a float, not turn into an int on the way through the file.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloat(numbered('f', i), 5.0f)),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << i;
    }
    EXPECT_TRUE(Log::errors().empty());
}

TEST_F(PrefsStoreTest, NanIsRefusedAndTheOldValueKept) {
    PrefsStore store(file());
    store.setFloat("Vantrel_soundValue", 0.75f);
    // SQLite stores a NaN as NULL, so it could not be read back as a number; the set reports false
    // and logs one error instead.
    EXPECT_FALSE(store.setFloat("Vantrel_soundValue", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(store.getFloat("Vantrel_soundValue"), 0.75f);
    EXPECT_EQ(Log::errors().size(), 1u);
}

// Order ids from the store become keys: whatever they hold is data, never SQL, and every byte counts.
TEST_F(PrefsStoreTest, OutsideKeysAreStoredLikeAnyOther) {
    // Besides SQL fragments there are LIKE wildcards, parameter names, an empty key and a key with
    // a NUL inside. That last one needs its explicit length: cut at the NUL it would be "a", which
    // is already in the list.
    const std::vector<std::string> keys = {
        "x'); DROP TABLE t;--",
        "x'); DROP TABLE prefs;--",
        "'; DELETE FROM prefs WHERE '1'='1",
        "it's",
        "\"quoted\"",
        "100%",
        "%",
        "_",
        "?1",
        ":key",
        "GPA.3391-4721-0265-08143",
        "ключ",
        "鍵",
        "🎱",
        "",
        "a",
        std::string("a\0b", 3),
        "tab\there",
        "line\nbreak",
        std::string(5000, 'k'),
    };
    PrefsStore store(file());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Checked before each set, so a key that matched an earlier one fails here: "%" used as a
        // pattern would already find "100%".
        EXPECT_FALSE(store.hasKey(keys[i])) << i;
        // Each key gets its own value, from 100 up, so two keys sharing a row, or a miss answering
        // 0, shows in the second loop.
        EXPECT_TRUE(store.setInt(keys[i], static_cast<int>(i) + 100)) << i;
    }
    store.setFloat("%float", 2.5f);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(store.hasKey(keys[i])) << i;
        EXPECT_EQ(store.getInt(keys[i]), static_cast<int>(i) + 100) << i;
    }
    EXPECT_EQ(store.getFloat("%float"), 2.5f);
    EXPECT_EQ(store.entries().size(), keys.size() + 1);

    // Only the exact key goes: 21 rows become 20, and the keys that merely contain "%" stay.
    EXPECT_TRUE(store.deleteKey("%"));
    EXPECT_TRUE(store.hasKey("100%"));
    EXPECT_TRUE(store.hasKey("%float"));
    EXPECT_EQ(store.entries().size(), keys.size());
    EXPECT_TRUE(Log::errors().empty());
}

TEST_F(PrefsStoreTest, DumpListsEveryEntrySortedByKeyOneLineEach) {
    PrefsStore store(file());
    store.setInt("Vantrel_totalTickets", 1250);
    store.setFloat("Vantrel_musicValue", 0.5f);
    store.setInt("GPA.1234", 1);
    store.setFloat("Vantrel_sensitivity", 1.0f);
    store.setFloat("Vantrel_rotateSensitivity", 0.1f);
    store.setInt("Vantrel_ballLock10", -3);
    store.setInt("Vantrel_ballLock2", 1);
    store.setInt("odd\tkey\\", 0);

    // Keys sort by bytes, so "ballLock10" comes before "ballLock2" ('1' < '2') and "odd" comes
    // after the capitals. Tabs and backslashes inside a key are escaped, which keeps the real tabs
    // usable as column separators. 1.0f prints as "1", so only the kind column tells it from an
    // int.
    EXPECT_EQ(store.dumpText(),
              "GPA.1234\tint\t1\n"
              "Vantrel_ballLock10\tint\t-3\n"
              "Vantrel_ballLock2\tint\t1\n"
              "Vantrel_musicValue\tfloat\t0.5\n"
              "Vantrel_rotateSensitivity\tfloat\t0.1\n"
              "Vantrel_sensitivity\tfloat\t1\n"
              "Vantrel_totalTickets\tint\t1250\n"
              "odd\\tkey\\\\\tint\t0\n");

    const std::vector<PrefsEntry> entries = store.entries();
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[0].key, "GPA.1234");
    EXPECT_EQ(entries[3].kind, PrefsKind::Float);
    EXPECT_EQ(entries[3].floatValue, 0.5f);
    EXPECT_EQ(PrefsStore::dumpText(entries), store.dumpText());
}

TEST_F(PrefsStoreTest, DumpOrdersKeysByTheirBytes) {
    PrefsStore store(file());
    for (const char* key : {"é", "z", "Z", "", "a\x01", "a"}) store.setInt(key, 1);
    // The order is the empty key, Z (0x5a), a (0x61), a followed by 0x01, z (0x7a), then é, whose
    // first byte is 0xc3. The control byte is escaped, while é is valid UTF-8 and stays as it is.
    EXPECT_EQ(store.dumpText(), "\tint\t1\nZ\tint\t1\na\tint\t1\na\\x01\tint\t1\nz\tint\t1\n\xc3\xa9\tint\t1\n");
}

// Keys come from outside (order ids, another program's rows): the dump is valid UTF-8 whatever they
// hold, each byte that is not well-formed UTF-8 escaped; and of two rows that look alike, one keyed by
// the game's bytes and one by text, it says which the game reads.
TEST_F(PrefsStoreTest, TheDumpEscapesBadUtf8AndMarksRowsTheGameDoesNotRead) {
    {
        PrefsStore store(file());
        store.setInt("Vantrel_totalTickets", 100);
        // 0xff and 0xfe occur nowhere in UTF-8, and 0xc3 opens a two-byte character that is cut
        // short. The surrogate key below has the shape of a three-byte character, but UTF-8
        // forbids that code point.
        store.setInt(std::string("GPA.\xff\xfe\xc3"), 1);
        store.setInt("caf\xc3\xa9", 2);
        store.setInt(std::string("\xed\xa0\x80-surrogate"), 3);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    // SQLite holds text and blob values to be different even when their bytes match, so this adds
    // a second row instead of clashing with the one the store wrote.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('Vantrel_totalTickets', 999999)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    const std::string mark = " [a text key: the game does not read this row]";
    // The text row comes first although 'V' sorts after 'G', because SQLite orders text before
    // blobs.
    const std::string expected = "Vantrel_totalTickets" + mark + "\tint\t999999\n"
                                 "GPA.\\xff\\xfe\\xc3\tint\t1\n"
                                 "Vantrel_totalTickets\tint\t100\n"
                                 "caf\xc3\xa9\tint\t2\n"
                                 "\\xed\\xa0\\x80-surrogate\tint\t3\n";
    std::vector<PrefsEntry> read;
    std::string error;
    ASSERT_TRUE(PrefsStore::readFile(file(), read, error)) << error;
    EXPECT_EQ(PrefsStore::dumpText(read), expected);
    PrefsStore store(file());
    EXPECT_EQ(store.dumpText(), expected);
    EXPECT_EQ(store.getInt("Vantrel_totalTickets"), 100) << "the game reads the row it wrote";
}

TEST_F(PrefsStoreTest, AMemoryStoreWorksAndKeepsNothing) {
    PrefsStore store;
    EXPECT_FALSE(store.persistent());
    store.setInt("Vantrel_playCount", 3);
    EXPECT_EQ(store.getInt("Vantrel_playCount"), 3);
    // A second memory store starts empty, so the two share nothing.
    EXPECT_EQ(PrefsStore().getInt("Vantrel_playCount", -1), -1);
}

// The file may not grow (as on a full disk) while sets are made: each fails (the first with a logged error), the
// values read back are the ones really kept, and once there is room again sets work as before.
TEST_F(PrefsStoreTest, AFailedSetIsLoggedAndLeavesTheKeptValue) {
    PrefsStore store(file());
    ASSERT_TRUE(store.setInt("Vantrel_totalTickets", 100));
    ASSERT_TRUE(store.setFloat("Vantrel_musicValue", 0.5f));
    const auto wal = std::filesystem::path(file().string() + "-wal");
    // The sets above have to come first: they create the write-ahead log whose size becomes the
    // limit below.
    ASSERT_TRUE(std::filesystem::exists(wal));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
    // write fail with an error that the store can report.
    const auto savedSignal = signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    // Only the soft limit is lowered, so the process may raise it again. At the log's present
    // size, not one byte can be appended.
    full.rlim_cur = static_cast<rlim_t>(std::filesystem::file_size(wal));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);

    // Results are kept in variables and checked after the limit is lifted: it covers the whole
    // process, and an assertion returning early would leave it on for later tests.
    const bool setOld = store.setInt("Vantrel_totalTickets", 200);
    const bool setNew = store.setInt("Vantrel_bestScore", 9000);
    const bool setFloat = store.setFloat("Vantrel_musicValue", 0.9f);
    const int ticketsWhileFull = store.getInt("Vantrel_totalTickets");
    const bool newKeyWhileFull = store.hasKey("Vantrel_bestScore");

    // The limit goes back before the signal handler; the other way round, a write in between could
    // end the process.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, savedSignal);

    EXPECT_FALSE(setOld);
    EXPECT_FALSE(setNew);
    EXPECT_FALSE(setFloat);
    // One clear error; the other failures are counted.
    EXPECT_EQ(Log::errors().size(), 1u);
    EXPECT_EQ(store.failedWrites(), 3u);
    // A store that changed a copy in memory before the file was written would answer 200 here.
    EXPECT_EQ(ticketsWhileFull, 100);
    EXPECT_FALSE(newKeyWhileFull);
    EXPECT_EQ(store.getFloat("Vantrel_musicValue"), 0.5f);

    // The same store object recovers without being reopened.
    EXPECT_TRUE(store.setInt("Vantrel_totalTickets", 300));
    EXPECT_EQ(store.getInt("Vantrel_totalTickets"), 300);
    // Drops the error expected from the failed sets, so the last check covers only the reopening.
    Log::clearErrors();
    PrefsStore reopened(file());
    EXPECT_TRUE(reopened.persistent());
    EXPECT_EQ(reopened.getInt("Vantrel_totalTickets"), 300);
    EXPECT_FALSE(reopened.hasKey("Vantrel_bestScore"));
    EXPECT_TRUE(Log::errors().empty());
}

}  // namespace
}  // namespace vt
