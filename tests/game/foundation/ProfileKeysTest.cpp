// The profile's key table against a store the game wrote before its keys were one table: every key
// stored then is a row now, of the same type, read into its field; nothing is dropped or added.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/ProfileKey.h"
#include "tests/game/ProfileFixture.h"

namespace vt::testing {
namespace {

using ProfileKeys = ProfileFixture;

struct StoredLine {
    std::string key;
    bool isFloat = false;
    double value = 0;
};

// The lines of a --dump-prefs text ("key<TAB>int|float<TAB>value"); '#' lines are notes.
std::vector<StoredLine> readDump(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::vector<StoredLine> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        StoredLine s;
        std::string kind;
        std::getline(fields, s.key, '\t');
        std::getline(fields, kind, '\t');
        fields >> s.value;
        s.isFloat = kind == "float";
        lines.push_back(s);
    }
    return lines;
}

// The row a stored key belongs to and, for an array, its element.
const ProfileKey* rowOf(const std::string& fullKey, int& element) {
    const std::string name = fullKey.substr(GameDate::kKeyPrefix.size());
    for (const ProfileKey& k : GameDate::profileKeys()) {
        if (name.rfind(k.name, 0) != 0) continue;
        const std::string rest = name.substr(k.name.size());
        if (k.elements == 0 && rest.empty()) {
            element = -1;
            return &k;
        }
        if (k.elements > 0 && !rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos) {
            element = std::stoi(rest);
            return &k;
        }
    }
    return nullptr;
}

std::set<std::string> keysOfTheTable() {
    std::set<std::string> keys;
    for (const ProfileKey& k : GameDate::profileKeys()) {
        const std::string name = std::string(GameDate::kKeyPrefix) + std::string(k.name);
        if (k.elements == 0) keys.insert(name);
        for (int i = 0; i < k.elements; ++i) keys.insert(name + std::to_string(i));
    }
    return keys;
}

TEST_F(ProfileKeys, AStoreWrittenBeforeTheTableReadsBackFieldForField) {
    const std::vector<StoredLine> stored = readDump(std::string(VANTREL_FOUNDATION_TEST_DATA) + "/profile-every-key.prefs");
    ASSERT_GT(stored.size(), 800u);
    std::set<std::string> keysStored;
    for (const StoredLine& s : stored) {
        keysStored.insert(s.key);
        if (s.isFloat) {
            Prefs::SetFloat(s.key, static_cast<float>(s.value));
        } else {
            Prefs::SetInt(s.key, static_cast<int>(s.value));
        }
    }
    // Every key of the old store is a row of the table, and the table stores nothing more than the
    // keys added since that store was written.
    const std::set<std::string> addedSince = {"Vantrel_bestScoreSpeedball"};
    std::set<std::string> tableKeys = keysStored;
    for (const std::string& k : addedSince) EXPECT_TRUE(tableKeys.insert(k).second) << k << " was stored already";
    EXPECT_EQ(tableKeys, keysOfTheTable());

    GameDate::init();
    EXPECT_EQ(newErrors(), 0u) << lastError();
    // A key the old store lacks reads its fresh-install value.
    EXPECT_EQ(GameDate::bestScoreSpeedball, 0);
    for (const StoredLine& s : stored) {
        SCOPED_TRACE(s.key);
        int element = -1;
        const ProfileKey* k = rowOf(s.key, element);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->isFloat(), s.isFloat);
        EXPECT_EQ(GameDate::storedKindOf(s.key),
                  s.isFloat ? GameDate::StoredKind::Float : GameDate::StoredKind::Int);
        const ProfileKey::Field& f = k->field;
        const int whole = static_cast<int>(s.value);
        if (k->isFlag()) {
            const bool expected = k->form == ProfileKey::Form::Inverted ? whole == 0 : whole == 1;
            ASSERT_NE(f.flag, nullptr);
            EXPECT_EQ(f.flag[element < 0 ? 0 : element], expected);
        } else if (f.number) {
            EXPECT_EQ(*f.number, whole);
        } else if (f.fraction) {
            EXPECT_FLOAT_EQ(*f.fraction, static_cast<float>(s.value));
        } else {
            // The advert counters are read when a skin's dialog opens.
            const bool scene = k->elements == GameDate::sceneSkinCount;
            EXPECT_EQ(scene ? GameDate::readWatchAdsCountHasDoneCurrentScene(element)
                            : GameDate::readWatchAdsCountHasDoneCurrentBall(element),
                      whole);
        }
    }
}

// Each row's fresh-install value is what a missing key reads as and what a reset restores, and a
// value unlike it under every key comes back in its field after start-up.
TEST_F(ProfileKeys, EveryRowReadsItsFreshValueWhenMissingAndItsStoredValueAtStartUp) {
    Prefs::SetInt("Vantrel_firstStartGame", 1);  // a second start: no first-start step changes a value
    GameDate::init();
    const auto fieldValue = [](const ProfileKey& k) -> double {
        if (k.field.flag) return k.field.flag[0] ? 1 : 0;
        if (k.field.number) return *k.field.number;
        if (k.field.fraction) return *k.field.fraction;
        return k.fresh;
    };
    for (const ProfileKey& k : GameDate::profileKeys()) {
        if (k.name == "firstStartGame") continue;
        SCOPED_TRACE(std::string(k.name));
        EXPECT_DOUBLE_EQ(fieldValue(k), k.fresh);
        EXPECT_GE(k.fresh, k.lowest);
        EXPECT_LE(k.fresh, k.highest);
    }
    // Now store the other value of each flag, the far end of each range.
    for (const ProfileKey& k : GameDate::profileKeys()) {
        if (k.name == "firstStartGame" || !(k.field.flag || k.field.number || k.field.fraction)) continue;
        const std::string name = std::string(GameDate::kKeyPrefix) + std::string(k.name) + (k.elements > 0 ? "0" : "");
        if (k.isFlag()) {
            const bool other = k.fresh == 0;
            Prefs::SetInt(name, (k.form == ProfileKey::Form::Inverted) != other ? 1 : 0);
        } else if (k.isFloat()) {
            Prefs::SetFloat(name, static_cast<float>(k.fresh == k.highest ? k.lowest : k.highest));
        } else {
            Prefs::SetInt(name, k.fresh == k.highest ? static_cast<int>(k.lowest) : static_cast<int>(std::min(k.highest, 1e6)));
        }
    }
    GameDate::resetToDefaults();
    GameDate::init();
    for (const ProfileKey& k : GameDate::profileKeys()) {
        if (k.name == "firstStartGame" || !(k.field.flag || k.field.number || k.field.fraction)) continue;
        SCOPED_TRACE(std::string(k.name));
        EXPECT_NE(fieldValue(k), k.fresh);
    }
    EXPECT_EQ(newErrors(), 0u) << lastError();
    GameDate::resetToDefaults();
    for (const ProfileKey& k : GameDate::profileKeys()) EXPECT_DOUBLE_EQ(fieldValue(k), k.fresh) << k.name;
}

}  // namespace
}  // namespace vt::testing
