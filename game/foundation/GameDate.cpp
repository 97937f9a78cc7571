/*
 * Keeps the player's saved profile in static fields that mirror the preferences store, and passes
 * requests on to the Android or iOS host. One table, kKeys, ties each stored name to its form,
 * range and field, and the read and save helpers work from its rows. init() must run first: it
 * sets the platform flags, prepares a fresh install, then loads the rest of the table. Saves write
 * to the store before memory, so a refused write leaves the old value in both. saveChange() does
 * the same for a whole group of changes, then enters the ones it reports in the EconomyLedger.
 */
#include "game/foundation/GameDate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/host/NativeHost.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/EconomyLedger.h"
#include "game/foundation/HostRequests.h"
#include "game/foundation/MyMathTools.h"
#include "game/foundation/iOSSDK.h"

using vt::Log;
using vt::NativeHost;
using vt::Prefs;

// These pin sample entries of the price table while compiling. An edit that inserts or drops an
// entry ahead of one of them shifts the values and stops the build, instead of quietly repricing
// skins.
static_assert(GameDate::ballSkinPrice[6] == 500 && GameDate::ballSkinPrice[13] == 1000 &&
              GameDate::ballSkinPrice[15] == 1500 && GameDate::ballSkinPrice[17] == 2000 &&
              GameDate::ballSkinPrice[21] == 2500 && GameDate::ballSkinPrice[25] == 3000 &&
              GameDate::ballSkinPrice[26] == 0 && GameDate::ballSkinPrice[37] == 0);
// The same guard for the adverts each ball skin asks for. Six of the indexes are those checked for
// prices above, so the two tables are held in step there: skin 6 costs 500 or 3 adverts, skin 25
// costs 3000 or 20.
static_assert(GameDate::ballAdsCountNeed[6] == 3 && GameDate::ballAdsCountNeed[13] == 6 &&
              GameDate::ballAdsCountNeed[15] == 10 && GameDate::ballAdsCountNeed[17] == 12 &&
              GameDate::ballAdsCountNeed[21] == 15 && GameDate::ballAdsCountNeed[25] == 20 &&
              GameDate::ballAdsCountNeed[27] == 40);

namespace {

// Volumes and the helix turn rate are slider values 0..1; the lane's sensitivity slider spans 0.95..1.05.
constexpr double kSensitivityMin = 0.95;
constexpr double kSensitivityMax = 1.05;

using Form = ProfileKey::Form;
using Field = ProfileKey::Field;
using G = GameDate;
constexpr double kIntMax = ProfileKey::kIntMax;

// Every key the profile stores, in the order start-up reads them (the first-start mark, read
// before the rest, aside). Names are after the "Vantrel_" prefix and are stored data: never rename one.
//  name                                 form            fresh lowest highest  paid  elements field
constexpr ProfileKey kKeys[] = {
    {"firstStartGame",                   Form::Inverted, 1, 0, 1,                        false, 0, Field{&G::firstStartGame}},
    {"snowEffect",                       Form::Inverted, 1, 0, 1,                        false, 0, Field{&G::isSnowEffectOn}},
    {"tutorial",                         Form::Inverted, 1, 0, 1,                        false, 0, Field{&G::showTutorial}},
    {"firstStartGameVantrel",            Form::Inverted, 1, 0, 1,                        false, 0, Field{&G::firstStartGameVantrel}},
    {"totalTickets",                     Form::Count,    0, 0, kIntMax,                  false, 0, Field{&G::totalTickets}},
    {"totalLottery",                     Form::Count,    0, 0, kIntMax,                  false, 0, Field{&G::totalLottery}},
    {"whetherGetLotteryReward",          Form::One,      0, 0, 1,                        false, G::lotteryRewardCount, Field{G::whetherGetLotteryReward.data()}},
    {"hintCount",                        Form::Count,    0, 0, kIntMax,                  false, 0, Field{&G::hintCount}},
    {"canGetFreeTickets",                Form::One,      0, 0, 1,                        false, 0, Field{&G::canGetFreeTickets}},
    {"playCount",                        Form::Index,    0, 0, G::maxPlayCount,          false, 0, Field{&G::PlayCount}},
    {"adsCount",                         Form::Count,    0, 0, kIntMax,                  false, 0, Field{&G::adsCount}},
    {"adsCountRoller",                   Form::Count,    0, 0, kIntMax,                  false, 0, Field{&G::adsCountRoller}},
    {"bestScore",                        Form::Count,    0, 0, kIntMax,                  false, 0, Field{&G::bestScore}},
    {"bestScoreChallenge",               Form::Count,    0, 0, kIntMax,                  false, 0, Field{&G::bestScoreChallenge}},
    {"bestScoreRollerMode",              Form::Count,    0, 0, kIntMax,                  false, 0, Field{&G::bestScoreRollerMode}},
    {"bestScoreSpeedball",               Form::Count,    0, 0, kIntMax,                  false, 0, Field{&G::bestScoreSpeedball}},
    {"crazyModeLevel",                   Form::Index,    0, 0, G::crazyModeLevelCount - 1, false, 0, Field{&G::crazyModeLevel}},
    {"crazyModeLevelLock",               Form::Inverted, 1, 0, 1,                        false, G::crazyModeLevelCount, Field{G::crazyModeLevelLock.data()}},
    {"crazyModeLevelFinishLock",         Form::Inverted, 1, 0, 1,                        false, G::crazyModeLevelCount, Field{G::crazyModeLevelFinishLock.data()}},
    {"helixModeCurrentLevel",            Form::Index,    1, 1, G::helixModeLevelCount,   false, 0, Field{&G::helixModeCurrentLevel}},
    {"helixModeLevelFinishLock",         Form::Inverted, 1, 0, 1,                        false, G::helixModeLevelCount, Field{G::helixModeLevelFinishLock.data()}},
    {"musicValue",                       Form::Fraction, 0.5, 0, 1,                      false, 0, Field{&G::musicValue}},
    {"soundValue",                       Form::Fraction, 0.5, 0, 1,                      false, 0, Field{&G::soundValue}},
    {"gravity",                          Form::One,      0, 0, 1,                        false, 0, Field{&G::isGravityOn}},
    {"vibration",                        Form::One,      1, 0, 1,                        false, 0, Field{&G::isVibrationOn}},
    {"wake",                             Form::One,      0, 0, 1,                        false, 0, Field{&G::isWakeOn}},
    {"trail",                            Form::Inverted, 1, 0, 1,                        false, 0, Field{&G::isTrailOn}},
    {"sensitivity",                      Form::Fraction, 1, kSensitivityMin, kSensitivityMax, false, 0, Field{&G::sensitivity}},
    {"rotateSensitivity",                Form::Fraction, 0.5, 0, 1,                      false, 0, Field{&G::rotateSensitivity}},
    {"shopPart",                         Form::Index,    0, 0, G::shopPartCount - 1,     true,  0, Field{&G::ShopPart}},
    {"sceneTexture",                     Form::Index,    0, 0, G::sceneSkinCount - 1,    true,  0, Field{&G::sceneTexture}},
    {"sceneLock",                        Form::Inverted, 1, 0, 1,                        false, G::sceneSkinCount, Field{G::sceneLock.data()}},
    {"ballTexture",                      Form::Index,    0, 0, G::ballSkinCount - 1,     true,  0, Field{&G::ballTexture}},
    {"ballLock",                         Form::Inverted, 1, 0, 1,                        false, G::ballSkinCount, Field{G::ballLock.data()}},
    {"ballCountLevel",                   Form::Index,    0, 0, G::maxBallCountLevel,     true,  0, Field{&G::BallCountLevel}},
    {"rateAppAddGold",                   Form::One,      0, 0, 1,                        false, 0, Field{&G::WhetherHasRateApp}},
    {"lotteryChoosedIndex",              Form::Index,    0, 0, G::lotteryChoiceCount - 1, true, 0, Field{&G::LotteryChoosedIndex}},
    {"WhetherRemoveAds",                 Form::One,      0, 0, 1,                        false, 0, Field{&G::whetherRemoveAds}},
    {"advertRequestCount",               Form::Count,    0, 0, kIntMax,                  false, 0, Field{&G::advertRequestCount}},
    // Adverts watched toward each skin, read when its dialog opens (no field of their own).
    {"watchadscounthasdonecurrentscene_", Form::Count,   0, 0, kIntMax,                  false, G::sceneSkinCount, Field{}},
    {"watchadscounthasdonecurrentball_",  Form::Count,   0, 0, kIntMax,                  false, G::ballAdsItemCount, Field{}},
};

// The row of a key, found while compiling: a misspelt name does not build.
consteval const ProfileKey& row(std::string_view name) {
    // The reference returned is to the element of kKeys itself, not to a copy, so two lookups of
    // one name give the same address. init() relies on that to recognise the first-start row.
    for (const ProfileKey& k : kKeys) {
        if (k.name == name) return k;
    }
    // Reaching a throw during constant evaluation is an error, and a consteval function runs only
    // while compiling, so this can never be thrown in the running game.
    throw "no such profile key";
}

// The name as the store knows it: the common prefix, then the row's name. Order ids are stored
// without the prefix, which is what keeps them apart from the profile.
std::string key(std::string_view name) {
    std::string k(GameDate::kKeyPrefix);
    k += name;
    return k;
}

// An array has no key of its own, only one for each element: element 3 of sceneLock is kept under
// the prefix followed by sceneLock3. The advert rows end their names with an underscore, so theirs
// read ..._3.
std::string elementKey(std::string_view name, int index) { return key(name) + std::to_string(index); }

// What the store holds under an int key. A float there (a damaged or foreign store) is no count or
// flag of ours: logged, and read as the missing value.
int storedInt(const std::string& k, int missing) {
    // Find is used here because it also gives the kind of the entry, so that a missing key (normal
    // on a new profile, not logged) can be told from one that holds the wrong kind (logged).
    vt::PrefsEntry entry;
    if (!Prefs::Find(k, entry)) return missing;
    if (entry.kind == vt::PrefsKind::Int) return entry.intValue;
    Log::errorf("Profile: stored %s is %g, not a whole number; read as %d", vt::Log::printable(k).c_str(),
                static_cast<double>(entry.floatValue), missing);
    return missing;
}

// The same for a float key holding an int.
float storedFloat(const std::string& k, float missing) {
    vt::PrefsEntry entry;
    if (!Prefs::Find(k, entry)) return missing;
    if (entry.kind == vt::PrefsKind::Float) return entry.floatValue;
    Log::errorf("Profile: stored %s is the whole number %d, not a setting's fraction; read as %g",
                vt::Log::printable(k).c_str(), entry.intValue, static_cast<double>(missing));
    return missing;
}

// ---- flags: the stored integer a flag's value is written as, and the value an integer reads as

int flagStored(const ProfileKey& k, bool value) { return (k.form == Form::Inverted) != value ? 1 : 0; }
// Any integer besides the one tested for reads as false. A stored 2 is therefore false for both
// forms: for a lock that means unlocked, for a form One flag it means off.
bool flagRead(const ProfileKey& k, int stored) { return k.form == Form::Inverted ? stored == 0 : stored == 1; }
// A missing flag reads as its fresh-install value.
int flagMissing(const ProfileKey& k) { return flagStored(k, k.fresh != 0); }

// Looks the key up, decodes it and refreshes the field in one go. A missing key is first turned
// into the integer that stands for the fresh value, so it takes the same decoding path: trail is
// Inverted with fresh 1, so it is missing as 0, which decodes to true.
bool readFlag(const ProfileKey& k) { return *k.field.flag = flagRead(k, storedInt(key(k.name), flagMissing(k))); }
// Returns the value now in force, not the one asked for. A caller can tell that the store refused
// the write by comparing the two.
bool saveFlag(const ProfileKey& k, bool value) {
    if (Prefs::SetInt(key(k.name), flagStored(k, value))) *k.field.flag = value;
    return *k.field.flag;
}

// ---- whole numbers

// A counter (tickets, chances, scores, adverts): never below 0; a negative one (a damaged or foreign
// store) reads as 0, and said so.
int readCount(const std::string& k, int missing) {
    const int stored = storedInt(k, missing);
    // Zero passes as a valid count. There is no upper check, because the highest value of the
    // Count rows is the largest one an int field can hold.
    if (stored >= 0) return stored;
    Log::errorf("Profile: stored %s is %d, below 0; read as 0", k.c_str(), stored);
    return 0;
}

// An index out of range (a damaged or foreign store) is read as the nearest valid value; a paid
// item's, as its fresh-install value, never as the nearest paid item. Either is said.
int readIndex(const ProfileKey& k) {
    // The table keeps its limits as doubles so that one row type serves whole numbers and
    // fractions. An int converts to a double and back without loss, so these casts are exact.
    const int fresh = static_cast<int>(k.fresh), lowest = static_cast<int>(k.lowest), highest = static_cast<int>(k.highest);
    const int stored = storedInt(key(k.name), fresh);
    if (stored >= lowest && stored <= highest) return stored;
    // With the range 0..4 and a stored 9, an ordinary index reads as 4, but a paid one reads as
    // its fresh value 0. Clamping a paid index would hand out the top item because of a damaged
    // store.
    const int mended = k.paid ? fresh : std::clamp(stored, lowest, highest);
    Log::errorf("Profile: stored %s is %d, outside %d..%d; read as %d", key(k.name).c_str(), stored, lowest, highest, mended);
    return mended;
}

// Works for rows that point at an int field. The two advert rows have no field, so they must not
// be passed here; their counts go through readCount with an element key.
int readNumber(const ProfileKey& k) {
    return *k.field.number = k.form == Form::Count ? readCount(key(k.name), static_cast<int>(k.fresh)) : readIndex(k);
}

// The value now kept: `value` when the store took it, else what was kept (the store logged why), so
// the copy in memory never shows what a restart would take away. A paid item's index outside its
// range is a caller's fault, refused; another index is kept inside its range.
int saveNumber(const ProfileKey& k, int value) {
    int& field = *k.field.number;
    // Only Index rows are checked against their range before saving. Count rows go straight to the
    // write below.
    if (k.form == Form::Index) {
        const int lowest = static_cast<int>(k.lowest), highest = static_cast<int>(k.highest);
        // This test has to come before the clamp, which would otherwise turn a bad paid index into
        // a valid one and select an item that was not asked for.
        if (k.paid && (value < lowest || value > highest)) {
            Log::errorf("Profile: %s cannot be %d (%d..%d); kept at %d", key(k.name).c_str(), value, lowest, highest, field);
            return field;
        }
        // Only a value that is too low is logged. One past the top is capped in silence: saving a
        // level one beyond the last simply stays at the last.
        if (value < lowest) Log::errorf("Profile: %s cannot be %d, below %d; kept at %d", key(k.name).c_str(), value, lowest, lowest);
        value = std::clamp(value, lowest, highest);
    }
    // The field is assigned only after the store has accepted the value. Assigning first would let
    // the game show a total that is gone after a restart.
    if (Prefs::SetInt(key(k.name), value)) field = value;
    return field;
}

// ---- settings

float readFraction(const ProfileKey& k) {
    // The limits are narrowed to float before the comparison, because the stored value is a float.
    // 0.95f is slightly less than the double 0.95, so comparing against the double would report a
    // slider saved at its minimum as out of range.
    const float fresh = static_cast<float>(k.fresh), lowest = static_cast<float>(k.lowest),
                highest = static_cast<float>(k.highest);
    float& field = *k.field.fraction;
    const float stored = storedFloat(key(k.name), fresh);
    // This must come before the range check. NaN fails both comparisons there, and std::clamp
    // would hand it back unchanged, so it would end up in the field.
    if (!std::isfinite(stored)) {
        Log::errorf("Profile: stored %s is not a number; read as %g", key(k.name).c_str(), static_cast<double>(fresh));
        return field = fresh;
    }
    if (stored >= lowest && stored <= highest) return field = stored;
    const float mended = std::clamp(stored, lowest, highest);
    Log::errorf("Profile: stored %s is %g, outside %g..%g; read as %g", key(k.name).c_str(), static_cast<double>(stored),
                static_cast<double>(lowest), static_cast<double>(highest), static_cast<double>(mended));
    return field = mended;
}

// A setting a caller saves; a value with no stored form (NaN, infinity) is refused, so the copy in
// memory never disagrees with the store.
float saveFraction(const ProfileKey& k, float value) {
    float& field = *k.field.fraction;
    if (!std::isfinite(value)) {
        Log::errorf("Profile: %s cannot hold %g; kept at %g", key(k.name).c_str(), static_cast<double>(value),
                    static_cast<double>(field));
        return field;
    }
    if (Prefs::SetFloat(key(k.name), value)) field = value;
    return field;
}

// ---- arrays

// An index a caller passes for one of the arrays; a bad one is a caller's fault, logged, nothing stored.
bool indexIn(const char* operation, int index, int count) {
    // Valid indexes are 0 to count - 1. The operation's name is passed in only for the log, so
    // that the message points at the public method the caller used.
    if (index >= 0 && index < count) return true;
    Log::errorf("Profile: %s(%d): no such element (0..%d)", operation, index, count - 1);
    return false;
}

// Reads element by element, so a store that holds only some of the keys is fine: each missing
// element takes the row's fresh value. For the lock arrays that is true, meaning locked.
void readFlags(const ProfileKey& k) {
    for (int i = 0; i < k.elements; ++i) k.field.flag[i] = flagRead(k, storedInt(elementKey(k.name, i), flagMissing(k)));
}

// Sets element `index` of an array of flags to `value`, written through.
void saveElement(const ProfileKey& k, int index, bool value) {
    // The index is used as it is, both in the key and in the array, so callers check it with
    // indexIn first.
    if (Prefs::SetInt(elementKey(k.name, index), flagStored(k, value))) k.field.flag[index] = value;
}

// The fresh-install value of every field of a row.
void resetRow(const ProfileKey& k) {
    const bool flag = k.fresh != 0;
    // A single flag has elements 0, so max(elements, 1) makes the fill cover exactly that one
    // field, while an array is filled to its full length. Only memory is reset here, the store is
    // not written.
    if (k.field.flag) std::fill(k.field.flag, k.field.flag + std::max(k.elements, 1), flag);
    if (k.field.number) *k.field.number = static_cast<int>(k.fresh);
    if (k.field.fraction) *k.field.fraction = static_cast<float>(k.fresh);
}

// Reads a row at start-up into its field(s); rows without a field are read when they are needed.
void readRow(const ProfileKey& k) {
    // The array test has to come first, because the form does not tell an array from a single
    // value: sceneLock and trail are both Inverted. Taken as a single flag, an array would be read
    // under its bare name, which is never written.
    if (k.elements > 0) {
        if (k.field.flag) readFlags(k);
    } else if (k.isFlag()) {
        readFlag(k);
    } else if (k.isFloat()) {
        readFraction(k);
    } else {
        readNumber(k);
    }
}

// Rows that are used often or needed for their names are bound once here. They are references into
// kKeys, so a change to a row's name or range reaches every user of it.
constexpr const ProfileKey& kFirstStartGame = row("firstStartGame");
constexpr const ProfileKey& kTotalTickets = row("totalTickets");
constexpr const ProfileKey& kTotalLottery = row("totalLottery");
constexpr const ProfileKey& kHintCount = row("hintCount");
constexpr const ProfileKey& kWhetherRemoveAds = row("WhetherRemoveAds");
constexpr const ProfileKey& kRateApp = row("rateAppAddGold");
constexpr const ProfileKey& kBallCountLevel = row("ballCountLevel");
constexpr const ProfileKey& kWhetherGetLotteryReward = row("whetherGetLotteryReward");
constexpr const ProfileKey& kCrazyModeLevelLock = row("crazyModeLevelLock");
constexpr const ProfileKey& kCrazyModeLevelFinishLock = row("crazyModeLevelFinishLock");
constexpr const ProfileKey& kHelixModeLevelFinishLock = row("helixModeLevelFinishLock");
constexpr const ProfileKey& kSceneLock = row("sceneLock");
constexpr const ProfileKey& kBallLock = row("ballLock");
constexpr const ProfileKey& kWatchAdsScene = row("watchadscounthasdonecurrentscene_");
constexpr const ProfileKey& kWatchAdsBall = row("watchadscounthasdonecurrentball_");
constexpr const ProfileKey& kCanGetFreeTickets = row("canGetFreeTickets");
constexpr const ProfileKey& kPlayCount = row("playCount");
constexpr const ProfileKey& kBestScore = row("bestScore");
constexpr const ProfileKey& kBestScoreChallenge = row("bestScoreChallenge");
constexpr const ProfileKey& kBestScoreSpeedball = row("bestScoreSpeedball");
constexpr const ProfileKey& kHelixModeCurrentLevel = row("helixModeCurrentLevel");

void logWrapper(const char* name) { Log::debugf("---------  %s  ------", name); }

}  // namespace

std::span<const ProfileKey> GameDate::profileKeys() { return kKeys; }

// ---------------------------------------------------------------- start-up

void GameDate::init() {
    // 1. platform
    isAndroidPlatform();
    // Both platform flags must be set before the first-start block, since the install referrer
    // request inside it tests androidPlatform. While both flags are false a host wrapper does
    // nothing but log its name.
    isIOSPlatform();

    // 2. a fresh install's first start, recognised once
    if (readFirstStartGame()) {
        Log::info("---------  First start: setting up the profile  ------");
        internalGoogleGetInstallReferrer();
        // A lock key that is missing reads as locked, so the first scene, the first ball and the
        // first crazy level have to be unlocked explicitly. Without these writes a new profile
        // would own no skin and have no level open.
        saveSceneLock(0);
        saveBallLock(0);
        // A total set up before the first start (a test's or a check's profile) is kept.
        if (!Prefs::HasKey(key(kTotalTickets.name))) saveToTalTickets(0);
        unLockCrazyModeLevel(0);
        // The mark is cleared last. If the game stops during the set-up, the next start still
        // finds it set and runs the whole block again, which does no harm because the steps write
        // the same values.
        saveFirstStartGame(false);
    }

    // 3. everything else, and what the skins' advert unlocks ask for
    for (const ProfileKey& k : kKeys) {
        // The first-start row is told apart by its address and skipped, as it was read above. The
        // advert rows come through here as well, but readRow does nothing for an array without a
        // field.
        if (&k != &kFirstStartGame) readRow(k);
    }
    // These two fill in the required advert counts from the constant tables. They read nothing
    // from the store, so their place after the loop does not matter.
    readWatchAdsCountRequireCurrentScene();
    readWatchAdsCountRequireCurrentBall();
    // This has to follow the loop, which loads the two totals. Started any earlier, the ledger
    // would open with values that are not yet those of the store.
    EconomyLedger::start(totalTickets, totalLottery);
}

// ---------------------------------------------------------------- scalars

bool GameDate::readFirstStartGame() { return readFlag(kFirstStartGame); }
// The pairs that follow all work alike: read refreshes the field from the store and returns it,
// save returns the value now kept. After a failed write that is the old value, so a result that
// differs from the argument means it was not taken.
bool GameDate::saveFirstStartGame(bool value) { return saveFlag(kFirstStartGame, value); }
bool GameDate::readFirstStartGameVantrel() { return readFlag(row("firstStartGameVantrel")); }
bool GameDate::saveFirstStartGameVantrel(bool value) { return saveFlag(row("firstStartGameVantrel"), value); }
bool GameDate::readWhetherRemoveAds() { return readFlag(kWhetherRemoveAds); }
bool GameDate::saveWhetherRemoveAds(bool value) { return saveFlag(kWhetherRemoveAds, value); }
bool GameDate::readTutorial() { return readFlag(row("tutorial")); }
// This flag is stored inverted, so saveTutorial(false) writes 1 and saveTutorial(true) writes 0.
// The first-start marks, trail and snowEffect work the same way; the remaining single flags are
// written as 1 for true.
bool GameDate::saveTutorial(bool value) { return saveFlag(row("tutorial"), value); }
bool GameDate::readCanGetFreeTickets() { return readFlag(row("canGetFreeTickets")); }
bool GameDate::saveCanGetFreeTickets(bool value) { return saveFlag(row("canGetFreeTickets"), value); }
bool GameDate::readGravity() { return readFlag(row("gravity")); }
bool GameDate::saveGravity(bool value) { return saveFlag(row("gravity"), value); }
bool GameDate::readVibration() { return readFlag(row("vibration")); }
bool GameDate::saveVibration(bool value) { return saveFlag(row("vibration"), value); }
bool GameDate::readWake() { return readFlag(row("wake")); }
bool GameDate::saveWake(bool value) { return saveFlag(row("wake"), value); }
bool GameDate::readTrail() { return readFlag(row("trail")); }
bool GameDate::saveTrail(bool value) { return saveFlag(row("trail"), value); }
bool GameDate::readSnowEffect() { return readFlag(row("snowEffect")); }
bool GameDate::saveSnowEffect(bool value) { return saveFlag(row("snowEffect"), value); }
bool GameDate::readRateApp() { return readFlag(kRateApp); }
bool GameDate::saveRateApp(bool value) { return saveFlag(kRateApp, value); }

int GameDate::readPlayCount() { return readNumber(row("playCount")); }
// The count stops at maxPlayCount: a higher value is stored as that maximum, not refused.
int GameDate::savePlayCount(int newValue) { return saveNumber(row("playCount"), newValue); }

int GameDate::readToTalTickets() { return readNumber(kTotalTickets); }
int GameDate::saveToTalTickets(int value) { return saveToTalTicketsFor(value, "tickets"); }
// Takes the new total, not an amount to add. The entry is the difference the save really made: 100
// saved as 70 is entered as -30, while a refused write or an unchanged total leaves no entry.
int GameDate::saveToTalTicketsFor(int value, std::string_view reason) {
    const int before = totalTickets;
    saveNumber(kTotalTickets, value);
    // The subtraction is done in long long because the difference of two ints need not fit in an
    // int.
    if (totalTickets != before) EconomyLedger::record(key(kTotalTickets.name), static_cast<long long>(totalTickets) - before, reason);
    return totalTickets;
}

int GameDate::readToTalLottery() { return readNumber(kTotalLottery); }
int GameDate::saveToTalLottery(int value) { return saveToTalLotteryFor(value, "lottery tickets"); }
// Follows saveToTalTicketsFor step by step: the entry is worked out from the field before and
// after the save, so it reflects what was stored and not what was asked for.
int GameDate::saveToTalLotteryFor(int value, std::string_view reason) {
    const int before = totalLottery;
    saveNumber(kTotalLottery, value);
    if (totalLottery != before) EconomyLedger::record(key(kTotalLottery.name), static_cast<long long>(totalLottery) - before, reason);
    return totalLottery;
}

int GameDate::readHintCount() { return readNumber(kHintCount); }
int GameDate::saveHintCount(int value) { return saveNumber(kHintCount, value); }
int GameDate::readBestScore() { return readNumber(row("bestScore")); }
int GameDate::saveBestScore(int value) { return saveNumber(row("bestScore"), value); }
int GameDate::readBestScoreChallenge() { return readNumber(row("bestScoreChallenge")); }
int GameDate::saveBestScoreChallenge(int value) { return saveNumber(row("bestScoreChallenge"), value); }
int GameDate::readBestScoreRollerMode() { return readNumber(row("bestScoreRollerMode")); }
int GameDate::saveBestScoreRollerMode(int value) { return saveNumber(row("bestScoreRollerMode"), value); }
int GameDate::readBestScoreSpeedball() { return readNumber(row("bestScoreSpeedball")); }
int GameDate::saveBestScoreSpeedball(int value) { return saveNumber(row("bestScoreSpeedball"), value); }
int GameDate::readCrazyModeLevel() { return readNumber(row("crazyModeLevel")); }
// Crazy levels count from 0, so the last is crazyModeLevelCount - 1. Passing the count itself
// after the last level keeps the player on that level.
int GameDate::saveCrazyModeLevel(int level) { return saveNumber(row("crazyModeLevel"), level); }
int GameDate::readHelixModeCurrentLevel() { return readNumber(row("helixModeCurrentLevel")); }
// Helix levels count from 1, unlike the crazy levels. A 0 is logged and saved as 1, and anything
// past helixModeLevelCount becomes the last level.
int GameDate::saveHelixModeCurrentLevel(int level) { return saveNumber(row("helixModeCurrentLevel"), level); }
int GameDate::readShopPart() { return readNumber(row("shopPart")); }
int GameDate::saveShopPart(int value) { return saveNumber(row("shopPart"), value); }
int GameDate::readSceneTexture() { return readNumber(row("sceneTexture")); }
// An index outside the range is refused and the current skin stays. The range is all that is
// checked here: sceneLock is not consulted, so whether the skin is unlocked is for the caller to
// settle.
int GameDate::saveSceneTexture(int value) { return saveNumber(row("sceneTexture"), value); }
int GameDate::readBallTexture() { return readNumber(row("ballTexture")); }
// As with the scene, a bad index is refused, not clamped, and ballLock is not consulted.
int GameDate::saveBallTexture(int value) { return saveNumber(row("ballTexture"), value); }
int GameDate::readBallCountLevel() { return readNumber(kBallCountLevel); }
int GameDate::saveBallCountLevel(int value) { return saveNumber(kBallCountLevel, value); }
int GameDate::readLotteryChoosedItemIndex() { return readNumber(row("lotteryChoosedIndex")); }
int GameDate::saveLotteryChoosedItemIndex(int value) { return saveNumber(row("lotteryChoosedIndex"), value); }
int GameDate::readadsCount() { return readNumber(row("adsCount")); }
int GameDate::saveadsCount(int value) { return saveNumber(row("adsCount"), value); }
int GameDate::readadsCountRoller() { return readNumber(row("adsCountRoller")); }
int GameDate::saveadsCountRoller(int value) { return saveNumber(row("adsCountRoller"), value); }
int GameDate::saveAdvertRequestCount(int value) { return saveNumber(row("advertRequestCount"), value); }

float GameDate::readMusicValue() { return readFraction(row("musicValue")); }
float GameDate::saveMusicValue(float value) { return saveFraction(row("musicValue"), value); }
float GameDate::readSoundValue() { return readFraction(row("soundValue")); }
float GameDate::saveSoundValue(float value) { return saveFraction(row("soundValue"), value); }
float GameDate::readSensitivity() { return readFraction(row("sensitivity")); }
float GameDate::saveSensitivity(float value) { return saveFraction(row("sensitivity"), value); }
float GameDate::readRotateSensitivity() { return readFraction(row("rotateSensitivity")); }
float GameDate::saveRotateSensitivity(float value) { return saveFraction(row("rotateSensitivity"), value); }

// ---------------------------------------------------------------- arrays

const std::array<bool, GameDate::lotteryRewardCount>& GameDate::readWhetherGetLotteryReward() {
    // Rereads every element, then returns a reference to the live array and not a snapshot. A
    // caller that keeps it will see later saves through it.
    readFlags(kWhetherGetLotteryReward);
    return whetherGetLotteryReward;
}
const std::array<bool, GameDate::crazyModeLevelCount>& GameDate::readCrazyModeLevelLock() {
    readFlags(kCrazyModeLevelLock);
    return crazyModeLevelLock;
}
const std::array<bool, GameDate::crazyModeLevelCount>& GameDate::readCrazyModeLevelFinishLock() {
    readFlags(kCrazyModeLevelFinishLock);
    return crazyModeLevelFinishLock;
}
const std::array<bool, GameDate::helixModeLevelCount>& GameDate::readHelixModeLevelFinishLock() {
    readFlags(kHelixModeLevelFinishLock);
    return helixModeLevelFinishLock;
}
const std::array<bool, GameDate::sceneSkinCount>& GameDate::readSceneLock() {
    readFlags(kSceneLock);
    return sceneLock;
}
const std::array<bool, GameDate::ballSkinCount>& GameDate::readBallLock() {
    readFlags(kBallLock);
    return ballLock;
}

// In this array true means collected, the opposite sense to the lock arrays, where the saved event
// sets false. The method only ever marks a gift; nothing here takes a mark back.
const std::array<bool, GameDate::lotteryRewardCount>& GameDate::saveWhetherGetLotteryReward(int index) {
    if (indexIn("saveWhetherGetLotteryReward", index, lotteryRewardCount)) saveElement(kWhetherGetLotteryReward, index, true);
    return whetherGetLotteryReward;
}

const std::array<bool, GameDate::crazyModeLevelCount>& GameDate::unLockCrazyModeLevel(int index) {
    // Only the top is capped, so that a caller can ask for the level after the last and get the
    // last again. A negative index passes through min unchanged and is then refused and logged by
    // indexIn.
    index = std::min(index, crazyModeLevelCount - 1);
    if (indexIn("unLockCrazyModeLevel", index, crazyModeLevelCount)) saveElement(kCrazyModeLevelLock, index, false);
    return crazyModeLevelLock;
}

const std::array<bool, GameDate::crazyModeLevelCount>& GameDate::saveCrazyModeLevelFinishLock(int index) {
    // The cap works as in unLockCrazyModeLevel. False in this array means the level has been
    // finished.
    index = std::min(index, crazyModeLevelCount - 1);
    if (indexIn("saveCrazyModeLevelFinishLock", index, crazyModeLevelCount)) saveElement(kCrazyModeLevelFinishLock, index, false);
    return crazyModeLevelFinishLock;
}

const std::array<bool, GameDate::helixModeLevelCount>& GameDate::saveHelixModeLevelFinishLock(int level) {
    // The level counts from 1 and the array from 0: level 1 is element 0, and a level past the end
    // becomes the last element. Level 0 gives -1, which indexIn refuses.
    const int element = std::min(level, helixModeLevelCount) - 1;
    if (indexIn("saveHelixModeLevelFinishLock", element, helixModeLevelCount)) saveElement(kHelixModeLevelFinishLock, element, false);
    return helixModeLevelFinishLock;
}

// Saving a lock means opening it: 1 goes into the store and false into memory. The index is not
// capped as the levels are, since that would unlock a skin other than the one named.
const std::array<bool, GameDate::sceneSkinCount>& GameDate::saveSceneLock(int index) {
    if (indexIn("saveSceneLock", index, sceneSkinCount)) saveElement(kSceneLock, index, false);
    return sceneLock;
}

// Writes this one ball straight away and makes no ledger entry. Balls unlocked together with a
// payment or a prize go through saveChange, which stores them in one step with it.
const std::array<bool, GameDate::ballSkinCount>& GameDate::saveBallLock(int index) {
    if (indexIn("saveBallLock", index, ballSkinCount)) saveElement(kBallLock, index, false);
    return ballLock;
}

// Goes through saveChange so that the package is stored as a whole and each ball is entered in the
// ledger. Balls already unlocked are skipped there, so calling this twice adds nothing the second
// time.
void GameDate::UnlockBallPackage(int index) {
    if (index != 0 && index != 1) return;
    ProfileChange change;
    change.reason = "ball package " + std::to_string(index);
    change.balls = packageBalls(index);
    saveChange(change);
}

// The two packages are runs of kBallsPerPackage neighbouring skins, the second starting where the
// first ends, so they share no ball. Any other package number gives an empty list.
std::vector<int> GameDate::packageBalls(int package) {
    std::vector<int> balls;
    if (package != 0 && package != 1) return balls;
    const int first = package == 0 ? kFirstPackageBall : kFirstPackageBall + kBallsPerPackage;
    for (int ball = first; ball < first + kBallsPerPackage; ++ball) balls.push_back(ball);
    return balls;
}

bool GameDate::ownsBallPackage(int package) {
    const std::vector<int> balls = packageBalls(package);
    // Without this test an unknown package would count as owned, because the loop below finds no
    // locked ball in an empty list.
    if (balls.empty()) return false;
    for (const int ball : balls) {
        // One locked ball is enough to say no, so a package of which only some balls were won
        // elsewhere is still not owned. The answer comes from memory and needs the locks to have
        // been read.
        if (ballLock[static_cast<std::size_t>(ball)]) return false;
    }
    return true;
}

// ---------------------------------------------------------------- advert counters

const std::array<int, GameDate::sceneSkinCount>& GameDate::readWatchAdsCountRequireCurrentScene() {
    // The fields are plain copies of the constant table. resetToDefaults() sets them to 0, so this
    // has to run again before anything relies on them.
    std::copy(sceneAdsCountNeed.begin(), sceneAdsCountNeed.end(), WatchAdsCountRequireCurrentScene.begin());
    return WatchAdsCountRequireCurrentScene;
}

const std::array<int, GameDate::ballAdsItemCount>& GameDate::readWatchAdsCountRequireCurrentBall() {
    // The ball tables for adverts are sized by ballAdsItemCount, not by ballSkinCount, so an index
    // that is valid for a skin is not automatically valid here.
    std::copy(ballAdsCountNeed.begin(), ballAdsCountNeed.end(), WatchAdsCountRequireCurrentBall.begin());
    return WatchAdsCountRequireCurrentBall;
}

int GameDate::readWatchAdsCountHasDoneCurrentScene(int index) {
    if (!indexIn("readWatchAdsCountHasDoneCurrentScene", index, sceneSkinCount)) return 0;
    // One field serves all scenes and holds the count of the scene asked for last. Asking about
    // another scene replaces it, so it must not be taken as the count of a particular scene later
    // on.
    return watchAdsCountHasDoneCurrentScene = readCount(elementKey(kWatchAdsScene.name, index), 0);
}

int GameDate::readWatchAdsCountHasDoneCurrentBall(int index) {
    if (!indexIn("readWatchAdsCountHasDoneCurrentBall", index, ballAdsItemCount)) return 0;
    // The same sharing as for scenes: the field belongs to whichever ball was read or credited
    // last. A bad index returns 0 and leaves the field alone.
    return watchAdsCountHasDoneCurrentBall = readCount(elementKey(kWatchAdsBall.name, index), 0);
}

// The count is that index's own stored count + 1, not the shared field + 1: a late advert callback
// after another item's dialog was opened still credits the item it was watched for.
int GameDate::saveWatchAdsCountHasDoneCurrentScene(int index) {
    if (!indexIn("saveWatchAdsCountHasDoneCurrentScene", index, sceneSkinCount)) return watchAdsCountHasDoneCurrentScene;
    const std::string k = elementKey(kWatchAdsScene.name, index);
    // A stored 2 becomes 3, and a missing key counts as 0 and becomes 1. The saturating addition
    // keeps a count that is already at the largest int from wrapping round to a negative number.
    const int count = MyMathTools::SaturatingAdd(Prefs::GetInt(k, 0), 1);
    // When the store refuses the write, the shared field stays as it was and is returned. It may
    // then hold the count of a different scene, so it does not tell the caller how far this one
    // has got.
    if (!Prefs::SetInt(k, count)) return watchAdsCountHasDoneCurrentScene;
    return watchAdsCountHasDoneCurrentScene = count;
}

int GameDate::saveWatchAdsCountHasDoneCurrentBall(int index) {
    if (!indexIn("saveWatchAdsCountHasDoneCurrentBall", index, ballAdsItemCount)) return watchAdsCountHasDoneCurrentBall;
    const std::string k = elementKey(kWatchAdsBall.name, index);
    // Starts from this ball's own stored count, for the reason given for scenes above.
    const int count = MyMathTools::SaturatingAdd(Prefs::GetInt(k, 0), 1);
    if (!Prefs::SetInt(k, count)) return watchAdsCountHasDoneCurrentBall;
    return watchAdsCountHasDoneCurrentBall = count;
}

// ---------------------------------------------------------------- changes made together

namespace {

// A total after adding `delta`: held at INT_MAX when it grows past it, nothing when it would fall
// below 0 (a price that cannot be paid).
std::optional<int> added(int total, int delta) {
    const int sum = MyMathTools::SaturatingAdd(total, delta);
    // Reaching exactly 0 is allowed: 5 and -5 give 0, while 5 and -8 give no value and the change
    // is refused.
    if (sum < 0) return std::nullopt;
    return sum;
}

// Takes the key by value and moves it into the entry, so a key built in the call is not copied
// again. The kind must be Int, or storedInt would reject the value at the next start.
vt::PrefsEntry intEntry(std::string k, int value) {
    vt::PrefsEntry e;
    e.key = std::move(k);
    e.kind = vt::PrefsKind::Int;
    e.intValue = value;
    return e;
}

}  // namespace

// All or nothing: check everything, write one batch, then update memory and the ledger. Returns
// false with nothing changed if a check or the write fails, and true also when there was nothing
// to do. The checks compare with the fields in memory, so init() must have loaded them.
bool GameDate::saveChange(const ProfileChange& change) {
    // Every failed check ends here, so each refusal is logged with the reason for the change and
    // what was wrong. It always returns false so that a check can return its result directly.
    const auto refuse = [&](const std::string& why) {
        Log::errorf("Profile: %s refused (%s); nothing of it was stored", change.reason.c_str(), why.c_str());
        return false;
    };
    // 1. Check the whole change before anything is written.
    const std::optional<int> tickets = added(totalTickets, change.tickets);
    // The charge and the prize are added together because the store receives a single total for
    // both.
    const std::optional<int> lottery = added(totalLottery, change.lottery + change.lotteryPrize);
    const std::optional<int> hints = added(hintCount, change.hints);
    if (!tickets) return refuse("tickets " + std::to_string(totalTickets) + " + " + std::to_string(change.tickets));
    // The charge alone must be payable as well. With 0 lottery tickets, a charge of -1 and a prize
    // of 3 the sum would be 2 and pass, but the draw would have been paid for with its own prize.
    if (!lottery || added(totalLottery, change.lottery) == std::nullopt) {
        return refuse("lottery tickets " + std::to_string(totalLottery) + " + " + std::to_string(change.lottery));
    }
    if (!hints) return refuse("hints " + std::to_string(hintCount) + " + " + std::to_string(change.hints));
    // The lists are checked in full before use, because the indexes go straight into the lock
    // arrays and into the stored keys further down.
    for (const int ball : change.balls) {
        if (ball < 0 || ball >= ballSkinCount) return refuse("no ball skin " + std::to_string(ball));
    }
    for (const int scene : change.scenes) {
        if (scene < 0 || scene >= sceneSkinCount) return refuse("no scene skin " + std::to_string(scene));
    }
    if (change.ballCountLevel && (*change.ballCountLevel < 0 || *change.ballCountLevel > maxBallCountLevel)) {
        return refuse("no ball-count level " + std::to_string(*change.ballCountLevel));
    }
    // The pair is the item's index and its count. Only the index is checked here, against the
    // number of items that have an advert count.
    if (change.ballAdvertCount && (change.ballAdvertCount->first < 0 || change.ballAdvertCount->first >= ballAdsItemCount)) {
        return refuse("no ball advert item " + std::to_string(change.ballAdvertCount->first));
    }
    if (change.sceneAdvertCount && (change.sceneAdvertCount->first < 0 || change.sceneAdvertCount->first >= sceneSkinCount)) {
        return refuse("no scene advert item " + std::to_string(change.sceneAdvertCount->first));
    }
    // checkOrderSuccess says true both for an unusable id and for one already in the store, so
    // either is refused here. This is what keeps an order that is delivered twice from being
    // granted twice. An empty order means the change has no store order behind it.
    if (!change.order.empty() && checkOrderSuccess(change.order)) return refuse("its order is bad or already granted");
    const ProfileChange::Round& round = change.round;
    if (change.giftCollected && (*change.giftCollected < 0 || *change.giftCollected >= lotteryRewardCount)) {
        return refuse("no gift " + std::to_string(*change.giftCollected));
    }
    // A gift can be collected once. The range test above has to come first, since this one uses
    // the number as an array index.
    if (change.giftCollected && whetherGetLotteryReward[static_cast<std::size_t>(*change.giftCollected)]) {
        return refuse("gift " + std::to_string(*change.giftCollected) + " already collected");
    }
    if (change.playCount && *change.playCount < 0) return refuse("a play count below 0");
    // A level that is absent is never bad; only one that is present is compared with the limits.
    const auto badLevel = [](const std::optional<int>& level, int lowest, int highest) {
        return level && (*level < lowest || *level > highest);
    };
    // The finished levels must exist, so both ends are tested: crazy levels from 0, helix levels
    // from 1. The next level to open is tested only from below, because finishing the last level
    // can name one past the end, and that is capped just after.
    if (badLevel(round.crazyLevelFinished, 0, crazyModeLevelCount - 1) || (round.crazyLevelUnlocked && *round.crazyLevelUnlocked < 0) ||
        badLevel(round.helixLevelFinished, 1, helixModeLevelCount) || (round.helixModeCurrentLevel && *round.helixModeCurrentLevel < 1) ||
        (round.bestScore && *round.bestScore < 0) || (round.bestScoreChallenge && *round.bestScoreChallenge < 0) ||
        (round.bestScoreSpeedball && *round.bestScoreSpeedball < 0)) {
        return refuse("a round result out of range");
    }
    // The bounded values (-1: not part of the change).
    const int playCount = change.playCount ? std::min(*change.playCount, maxPlayCount) : -1;
    // -1 can stand for absent because negative values were refused above. Unlocking past the last
    // crazy level names the last one again.
    const int crazyUnlocked = round.crazyLevelUnlocked ? std::min(*round.crazyLevelUnlocked, crazyModeLevelCount - 1) : -1;
    const int helixLevel = round.helixModeCurrentLevel ? std::min(*round.helixModeCurrentLevel, helixModeLevelCount) : -1;

    // 2. One transaction, of what actually changes (a ball a prize already unlocked, adverts already
    // removed, are left as they are).
    std::vector<int> balls, scenes;
    for (const int ball : change.balls) {
        // Keeps a ball only if it is still locked and not yet in the list. If {4, 4, 7} is asked
        // for and 7 is already open, only 4 remains, so the ledger gets one entry for it and none
        // for 7.
        if (ballLock[static_cast<std::size_t>(ball)] && std::find(balls.begin(), balls.end(), ball) == balls.end()) balls.push_back(ball);
    }
    for (const int scene : change.scenes) {
        if (sceneLock[static_cast<std::size_t>(scene)] && std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) {
            scenes.push_back(scene);
        }
    }
    // Checked against memory so that a second grant of the same thing neither writes the key nor
    // adds a ledger entry.
    const bool removeAds = change.removeAds && !whetherRemoveAds;
    std::vector<vt::PrefsEntry> entries;
    // The store receives the new total, not the difference. The difference is kept for the ledger.
    if (change.tickets != 0) entries.push_back(intEntry(key(kTotalTickets.name), *tickets));
    if (change.lottery != 0 || change.lotteryPrize != 0) entries.push_back(intEntry(key(kTotalLottery.name), *lottery));
    if (change.hints != 0) entries.push_back(intEntry(key(kHintCount.name), *hints));
    // Lock keys are stored inverted, so 1 means unlocked. The locks for finished and opened levels
    // below are written the same way.
    for (const int ball : balls) entries.push_back(intEntry(elementKey(kBallLock.name, ball), 1));
    for (const int scene : scenes) entries.push_back(intEntry(elementKey(kSceneLock.name, scene), 1));
    if (removeAds) entries.push_back(intEntry(key(kWhetherRemoveAds.name), 1));
    if (change.rateApp) entries.push_back(intEntry(key(kRateApp.name), 1));
    if (change.ballCountLevel) entries.push_back(intEntry(key(kBallCountLevel.name), *change.ballCountLevel));
    if (change.ballAdvertCount) {
        // The second number is written as the new count itself, while the ledger later enters 1
        // for it. The caller therefore has to pass the previous count plus one for the two to
        // agree; the scene count works alike.
        entries.push_back(intEntry(elementKey(kWatchAdsBall.name, change.ballAdvertCount->first), change.ballAdvertCount->second));
    }
    if (change.sceneAdvertCount) {
        entries.push_back(intEntry(elementKey(kWatchAdsScene.name, change.sceneAdvertCount->first), change.sceneAdvertCount->second));
    }
    if (change.giftCollected) entries.push_back(intEntry(elementKey(kWhetherGetLotteryReward.name, *change.giftCollected), 1));
    if (change.canGetFreeTickets) entries.push_back(intEntry(key(kCanGetFreeTickets.name), *change.canGetFreeTickets ? 1 : 0));
    if (playCount >= 0) entries.push_back(intEntry(key(kPlayCount.name), playCount));
    if (round.bestScore) entries.push_back(intEntry(key(kBestScore.name), *round.bestScore));
    if (round.bestScoreChallenge) entries.push_back(intEntry(key(kBestScoreChallenge.name), *round.bestScoreChallenge));
    if (round.bestScoreSpeedball) entries.push_back(intEntry(key(kBestScoreSpeedball.name), *round.bestScoreSpeedball));
    if (round.crazyLevelFinished) entries.push_back(intEntry(elementKey(kCrazyModeLevelFinishLock.name, *round.crazyLevelFinished), 1));
    if (crazyUnlocked >= 0) entries.push_back(intEntry(elementKey(kCrazyModeLevelLock.name, crazyUnlocked), 1));
    // The element is the level minus 1, as in saveHelixModeLevelFinishLock: level 3 is stored
    // under element 2.
    if (round.helixLevelFinished) entries.push_back(intEntry(elementKey(kHelixModeLevelFinishLock.name, *round.helixLevelFinished - 1), 1));
    if (helixLevel >= 1) entries.push_back(intEntry(key(kHelixModeCurrentLevel.name), helixLevel));
    // The order's mark goes into the same batch as the goods. Written separately, a stop between
    // the two writes could leave goods that can be granted again, or an order marked as done whose
    // goods never arrived.
    if (!change.order.empty()) entries.push_back(intEntry(change.order, 1));
    // Can only happen for a change without an order, since an order always adds its mark. Such a
    // change asks for nothing new and counts as a success.
    if (entries.empty()) return true;
    // Up to here neither memory nor the ledger has been touched, so a failed write needs nothing
    // undone.
    if (!Prefs::SetMany(entries)) return false;

    // 3. Memory and the ledger follow what is stored.
    const std::string& order = change.order;
    // Counts the ledger entries made for this change. An order that finds everything already owned
    // would otherwise leave no trace, so its mark is entered at the end if this is still 0.
    std::size_t recorded = 0;
    // Adds what is common to the whole change, so that each entry carries the same reason, order
    // and advert and a reader can put the parts of one grant together.
    const auto record = [&](const std::string& k, long long delta) {
        EconomyLedger::record(k, delta, change.reason, order, change.advert, change.advertFor);
        ++recorded;
    };
    if (change.tickets != 0) {
        totalTickets = *tickets;
        record(key(kTotalTickets.name), change.tickets);
    }
    if (change.lottery != 0 || change.lotteryPrize != 0) {
        totalLottery = *lottery;
        // The charge and the prize are entered one by one, although they were stored as one total:
        // a draw that costs 1 and wins 3 shows as -1 and +3, not as +2.
        if (change.lottery != 0) record(key(kTotalLottery.name), change.lottery);
        if (change.lotteryPrize != 0) record(key(kTotalLottery.name), change.lotteryPrize);
    }
    if (change.hints != 0) {
        hintCount = *hints;
        record(key(kHintCount.name), change.hints);
    }
    for (const int ball : balls) {
        ballLock[static_cast<std::size_t>(ball)] = false;
        record(elementKey(kBallLock.name, ball), 1);
    }
    for (const int scene : scenes) {
        sceneLock[static_cast<std::size_t>(scene)] = false;
        record(elementKey(kSceneLock.name, scene), 1);
    }
    if (removeAds) {
        whetherRemoveAds = true;
        record(key(kWhetherRemoveAds.name), 1);
    }
    // Set without a ledger entry, even when the mark was already there. A reward for it shows
    // through the other parts of the same change.
    if (change.rateApp) WhetherHasRateApp = true;
    if (change.ballCountLevel) {
        // The difference is worked out before the field is overwritten on the next step; reversed,
        // it would always be 0. Going from level 1 to 3 is entered as 2, and keeping the level
        // makes no entry.
        if (*change.ballCountLevel != BallCountLevel) record(key(kBallCountLevel.name), *change.ballCountLevel - BallCountLevel);
        BallCountLevel = *change.ballCountLevel;
    }
    if (change.ballAdvertCount) {
        // The shared field now shows the item just credited, as it does after
        // saveWatchAdsCountHasDoneCurrentBall.
        watchAdsCountHasDoneCurrentBall = change.ballAdvertCount->second;
        record(elementKey(kWatchAdsBall.name, change.ballAdvertCount->first), 1);
    }
    if (change.sceneAdvertCount) {
        watchAdsCountHasDoneCurrentScene = change.sceneAdvertCount->second;
        record(elementKey(kWatchAdsScene.name, change.sceneAdvertCount->first), 1);
    }
    // The marks that make a grant unique are entered too, so a reader sees each grant once.
    if (change.giftCollected) {
        whetherGetLotteryReward[static_cast<std::size_t>(*change.giftCollected)] = true;
        record(elementKey(kWhetherGetLotteryReward.name, *change.giftCollected), 1);
    }
    if (change.canGetFreeTickets) {
        // The comparison needs the old value, so it comes before the assignment. Gaining the free
        // tickets is entered as 1, losing them as -1, and no change makes no entry.
        if (canGetFreeTickets != *change.canGetFreeTickets) record(key(kCanGetFreeTickets.name), *change.canGetFreeTickets ? 1 : -1);
        canGetFreeTickets = *change.canGetFreeTickets;
    }
    // The play count and the best scores follow the store without an entry in the ledger, as does
    // the crazy level opened below.
    if (playCount >= 0) PlayCount = playCount;
    if (round.bestScore) bestScore = *round.bestScore;
    if (round.bestScoreChallenge) bestScoreChallenge = *round.bestScoreChallenge;
    if (round.bestScoreSpeedball) bestScoreSpeedball = *round.bestScoreSpeedball;
    if (round.crazyLevelFinished) {
        crazyModeLevelFinishLock[static_cast<std::size_t>(*round.crazyLevelFinished)] = false;
        record(elementKey(kCrazyModeLevelFinishLock.name, *round.crazyLevelFinished), 1);
    }
    if (crazyUnlocked >= 0) crazyModeLevelLock[static_cast<std::size_t>(crazyUnlocked)] = false;
    if (round.helixLevelFinished) {
        helixModeLevelFinishLock[static_cast<std::size_t>(*round.helixLevelFinished - 1)] = false;
        record(elementKey(kHelixModeLevelFinishLock.name, *round.helixLevelFinished - 1), 1);
    }
    if (helixLevel >= 1) {
        // Entered as the step between the two levels, so it too must be worked out before the
        // field changes.
        if (helixLevel != helixModeCurrentLevel) record(key(kHelixModeCurrentLevel.name), helixLevel - helixModeCurrentLevel);
        helixModeCurrentLevel = helixLevel;
    }
    // A grant that found everything already there still shows, as the mark of its order.
    if (!order.empty() && recorded == 0) record(order, 1);
    // Reached only after the batch with the order's mark was stored, so an order that was refused
    // or failed to store is never reported as granted.
    if (!order.empty()) EconomyLedger::orderGranted(order);
    return true;
}

// ---------------------------------------------------------------- order memory

bool GameDate::isValidOrderId(std::string_view orderID) {
    // Order ids are stored as keys just as they come. One that began with the profile's prefix
    // could name a real value: marking an order called like the ticket total's key would set the
    // tickets to 1. An empty id cannot tell one order from another.
    return !orderID.empty() && !orderID.starts_with(kKeyPrefix);
}

// True means do not grant. An unusable id gets the same answer as a processed order, since an
// order that cannot be remembered could be granted again and again.
bool GameDate::checkOrderSuccess(std::string_view orderID) {
    if (!isValidOrderId(orderID)) {
        // A string_view need not end in a zero byte, so the length is passed along with the
        // pointer, as an int, which is the type %.*s expects.
        Log::errorf("Profile: bad order id \"%.*s\" from the store; treated as already processed",
                    static_cast<int>(orderID.size()), orderID.data());
        return true;
    }
    return Prefs::GetInt(orderID, 0) != 0;
}

// Marks an order by itself. A change that carries its order in saveChange has the mark stored with
// it and does not need this. False means the order is not remembered, either because the id is
// unusable or because the store refused it.
bool GameDate::saveOrder(std::string_view orderID) {
    if (!isValidOrderId(orderID)) {
        Log::errorf("Profile: bad order id \"%.*s\" from the store; not remembered", static_cast<int>(orderID.size()),
                    orderID.data());
        return false;
    }
    return Prefs::SetInt(orderID, 1);
}

// ---------------------------------------------------------------- platform

bool GameDate::isAndroidPlatform() {
    // The assignment is intended: the answer is kept in the field, which the host wrappers test.
    // On a platform that is neither Android nor iOS both fields are false and the wrappers only
    // log.
    return androidPlatform = vt::Application::platform() == vt::RuntimePlatform::Android;
}

bool GameDate::isIOSPlatform() { return iosPlatform = vt::Application::platform() == vt::RuntimePlatform::IPhone; }

// ---------------------------------------------------------------- native host wrappers

void GameDate::internalShowAdmob() {
    // The wrappers below share this shape. Android is called by method name through the activity,
    // so that text must match the host's method exactly and is not checked by the compiler; iOS
    // goes through an iOSSDK function.
    logWrapper("internalShowAdmob");
    if (androidPlatform) NativeHost::current().callActivity("internalShowAdmob");
    if (iosPlatform) iOSSDK::ActivateShowAdmobButton();
}

void GameDate::internalHideAdmob() {
    logWrapper("internalHideAdmob");
    if (androidPlatform) NativeHost::current().callActivity("internalHideAdmob");
    if (iosPlatform) iOSSDK::ActivateHideAdmobButton();
}

void GameDate::internalShowAdmobNative() {
    logWrapper("internalShowAdmobNative");
    // There is no iOS branch here or in the matching hide call, so on iOS both only log.
    if (androidPlatform) NativeHost::current().callActivity("internalShowAdmobNative");
}

void GameDate::internalHideAdmobNative() {
    logWrapper("internalHideAdmobNative");
    if (androidPlatform) NativeHost::current().callActivity("internalHideAdmobNative");
}

void GameDate::internalShowAdmobIntertitial() {
    logWrapper("internalShowAdmobIntertitial");
    if (androidPlatform) NativeHost::current().callActivity("internalShowAdmobIntertitial");
    if (iosPlatform) iOSSDK::ActivateAdmobInterButton();
}

void GameDate::internalShowApp() {
    logWrapper("internalShowApp");
    if (androidPlatform) NativeHost::current().callActivity("internalShowApp");
    if (iosPlatform) iOSSDK::ActivateRateButton();
}

void GameDate::internalShowAppNormal() {
    logWrapper("internalShowAppNormal");
    // The Android host has one rating page for both.
    if (androidPlatform) NativeHost::current().callActivity("internalShowApp");
    if (iosPlatform) iOSSDK::ActivateRateButtonNormal();
}

void GameDate::internalShowVedioAds(std::string_view request) {
    logWrapper("internalShowVedioAds");
    if (androidPlatform) {
        // The request is marked as open before the host is called, so that an answer cannot come
        // ahead of the mark.
        HostRequests::opened(HostRequests::Kind::Video);
        NativeHost::current().callActivity("internalShowVedioAds", request);
    }
    if (iosPlatform) iOSSDK::ActivateShowVedioAdsButton();
}

void GameDate::internalMoreApp() {
    logWrapper("internalMoreApp");
    if (androidPlatform) NativeHost::current().callActivity("internalMoreApp");
    if (iosPlatform) iOSSDK::ActivateShowMoreAppButton();
}

void GameDate::internalCheckWhetherAdsCacheReady() {
    logWrapper("internalCheckWhetherAdsCacheReady");
    if (androidPlatform) NativeHost::current().callActivity("internalCheckWhetherAdsCacheReady");
    if (iosPlatform) iOSSDK::ActivateCheckAdsWhetherCacheReadyButton();
}

void GameDate::internalShowDialoge(std::string_view info) {
    logWrapper("internalShowDialoge");
    if (androidPlatform) NativeHost::current().callActivity("internalShowDialoge", info);
    if (iosPlatform) iOSSDK::ActivateOnShowDialoge(info);
}

void GameDate::internalBuyItem(std::string_view itemID) {
    logWrapper("internalBuyItem");
    // Opened only when one of the two hosts will really be called. Elsewhere nothing would answer,
    // and the request would stay open. As with the video, the mark comes before the call.
    if (androidPlatform || iosPlatform) HostRequests::opened(HostRequests::Kind::Purchase);
    if (androidPlatform) NativeHost::current().callActivity("internalBuyItem", itemID);
    if (iosPlatform) iOSSDK::ActivateBuyProduct(itemID);
}

void GameDate::internalAcknowledgePurchase(std::string_view orderID) {
    logWrapper("internalAcknowledgePurchase");
    if (androidPlatform) NativeHost::current().callActivity("internalAcknowledgePurchase", orderID);
    // iOS finishes its transactions in its own payment queue (ActivateHandlePaymentQueue).
}

void GameDate::internalUpdateLeaderBoard(int index, int count) {
    logWrapper("internalUpdateLeaderBoard");
    // The two numbers travel as one array, so their order, index first and then count, is part of
    // what the host expects.
    const int values[2] = {index, count};
    if (androidPlatform) NativeHost::current().callActivity("internalUpdateLeaderBoard", values);
}

void GameDate::internalEscapseCanWork(bool canWork) {
    logWrapper("internalEscapseCanWork");
    // The flag is sent as a word and not as a bool, so its spelling, capital letter included, has
    // to stay as the host reads it.
    if (androidPlatform) NativeHost::current().callActivity("internalEscapseCanWork", canWork ? "True" : "False");
}

void GameDate::internalVibrate() {
    logWrapper("internalVibrate");
    // The player's vibration setting is not looked at here; a caller that should respect
    // isVibrationOn has to test it first.
    if (androidPlatform) NativeHost::current().callActivity("internalVibrate");
}

void GameDate::internalPopLeaderBoard() {
    logWrapper("internalPopLeaderBoard");
    if (androidPlatform) NativeHost::current().callActivity("internalPopLeaderBoard");
}

void GameDate::internalInitBillingManager() {
    logWrapper("internalInitBillingManager");
    if (androidPlatform) NativeHost::current().callActivity("internalInitBillingManager");
}

void GameDate::internalShowGDPRForm() {
    logWrapper("internalShowGDPRForm");
    if (androidPlatform) NativeHost::current().callActivity("internalShowGDPRForm");
}

void GameDate::internalCheckSmallPhone() {
    logWrapper("internalCheckSmallPhone");
    if (androidPlatform) NativeHost::current().callActivity("internalCheckSmallPhone");
}

void GameDate::internalGoogleGetInstallReferrer() {
    logWrapper("internalGoogleGetInstallReferrer");
    // init() asks for this only during a first start, after the platform flag has been set.
    if (androidPlatform) NativeHost::current().callActivity("internalGoogleGetInstallReferrer");
}

// ---------------------------------------------------------------- tests

void GameDate::resetToDefaults() {
    // Puts memory back as it is before init() and leaves the store alone, so a test that needs an
    // empty profile has to clear the store as well.
    HostRequests::clear();
    for (const ProfileKey& k : kKeys) resetRow(k);
    // These fields have no row in kKeys, so the loop above does not reach them and each is reset
    // by hand. A new field without a row has to be added here too.
    watchAdsCountHasDoneCurrentScene = watchAdsCountHasDoneCurrentBall = 0;
    WatchAdsCountRequireCurrentScene.fill(0);
    WatchAdsCountRequireCurrentBall.fill(0);
    // With both platform flags false, the host wrappers do nothing but log until init() or the
    // platform checks run again.
    androidPlatform = iosPlatform = smallPhone = false;
    showEnglishVersion = true;
    for (std::string* price : {&scenePackage7Price, &scenePackage8Price, &ballPackage0Price, &ballPackage1Price,
                               &removeAdsPrice, &lotteryPrice, &tickets0, &tickets1, &tickets2, &tickets3, &tickets4}) {
        price->clear();
    }
    shopItemDataList.clear();
    purchaseDataList.clear();
    whetherAdsCacheReady = false;
}

// Tells which kind of value a full key should hold, by matching it against kKeys. A key without
// the prefix, such as an order id, and a name that fits no row give no answer.
std::optional<GameDate::StoredKind> GameDate::storedKindOf(std::string_view fullKey) {
    if (!fullKey.starts_with(kKeyPrefix)) return std::nullopt;
    const std::string_view name = fullKey.substr(kKeyPrefix.size());
    for (const ProfileKey& k : kKeys) {
        // Several names begin with another row's name, as bestScoreChallenge does with bestScore.
        // A match at the start is therefore only a candidate, and a row that does not fit in full
        // moves on to the next one instead of ending the search.
        if (!name.starts_with(k.name)) continue;
        const StoredKind kind = k.isFloat() ? StoredKind::Float : StoredKind::Int;
        if (k.elements == 0) {
            if (name.size() == k.name.size()) return kind;
            continue;
        }
        // One key per array element: the array's name and an index inside it, written as a plain number.
        const std::string_view digits = name.substr(k.name.size());
        // Accepts only what elementKey can write: sceneLock0 fits, sceneLock07 and a bare
        // sceneLock do not. The limit of three digits keeps the sum below from overflowing; an
        // array of more than 1000 elements would need it raised.
        if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) continue;
        int index = 0;
        bool number = true;
        // Builds the index digit by digit: for 12 it goes 0, 1, 12. A character that is not a
        // digit spoils the sum but also clears number, so the result is then not used.
        for (const char c : digits) {
            if (c < '0' || c > '9') number = false;
            index = index * 10 + (c - '0');
        }
        // The index must lie inside the array. For a row of 5 elements, 4 is a profile key and 5
        // is not.
        if (number && index < k.elements) return kind;
    }
    return std::nullopt;
}
