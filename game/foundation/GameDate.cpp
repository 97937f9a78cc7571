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
#include "game/foundation/iOSSDK.h"

using vt::Log;
using vt::NativeHost;
using vt::Prefs;

static_assert(GameDate::ballSkinPrice[6] == 500 && GameDate::ballSkinPrice[13] == 1000 &&
              GameDate::ballSkinPrice[15] == 1500 && GameDate::ballSkinPrice[17] == 2000 &&
              GameDate::ballSkinPrice[21] == 2500 && GameDate::ballSkinPrice[25] == 3000 &&
              GameDate::ballSkinPrice[26] == 0 && GameDate::ballSkinPrice[37] == 0);
static_assert(GameDate::ballAdsCountNeed[6] == 3 && GameDate::ballAdsCountNeed[13] == 6 &&
              GameDate::ballAdsCountNeed[15] == 10 && GameDate::ballAdsCountNeed[17] == 12 &&
              GameDate::ballAdsCountNeed[21] == 15 && GameDate::ballAdsCountNeed[25] == 20 &&
              GameDate::ballAdsCountNeed[27] == 40);

namespace {

// Key names after the "Vantrel_" prefix.
constexpr std::string_view kFirstStartGame = "firstStartGame";
constexpr std::string_view kFirstStartGameVantrel = "firstStartGameVantrel";
constexpr std::string_view kWhetherRemoveAds = "WhetherRemoveAds";
constexpr std::string_view kTutorial = "tutorial";
constexpr std::string_view kCanGetFreeTickets = "canGetFreeTickets";
constexpr std::string_view kPlayCount = "playCount";
constexpr std::string_view kTotalTickets = "totalTickets";
constexpr std::string_view kTotalLottery = "totalLottery";
constexpr std::string_view kHintCount = "hintCount";
constexpr std::string_view kBestScore = "bestScore";
constexpr std::string_view kBestScoreChallenge = "bestScoreChallenge";
constexpr std::string_view kBestScoreRollerMode = "bestScoreRollerMode";
constexpr std::string_view kCrazyModeLevel = "crazyModeLevel";
constexpr std::string_view kHelixModeCurrentLevel = "helixModeCurrentLevel";
constexpr std::string_view kMusicValue = "musicValue";
constexpr std::string_view kSoundValue = "soundValue";
constexpr std::string_view kGravity = "gravity";
constexpr std::string_view kVibration = "vibration";
constexpr std::string_view kWake = "wake";
constexpr std::string_view kTrail = "trail";
constexpr std::string_view kSnowEffect = "snowEffect";
constexpr std::string_view kSensitivity = "sensitivity";
constexpr std::string_view kRotateSensitivity = "rotateSensitivity";
constexpr std::string_view kShopPart = "shopPart";
constexpr std::string_view kSceneTexture = "sceneTexture";
constexpr std::string_view kBallTexture = "ballTexture";
constexpr std::string_view kBallCountLevel = "ballCountLevel";
constexpr std::string_view kRateApp = "rateAppAddGold";
constexpr std::string_view kLotteryChoosedIndex = "lotteryChoosedIndex";
constexpr std::string_view kAdsCount = "adsCount";
constexpr std::string_view kAdsCountRoller = "adsCountRoller";
constexpr std::string_view kWhetherGetLotteryReward = "whetherGetLotteryReward";
constexpr std::string_view kCrazyModeLevelLock = "crazyModeLevelLock";
constexpr std::string_view kCrazyModeLevelFinishLock = "crazyModeLevelFinishLock";
constexpr std::string_view kHelixModeLevelFinishLock = "helixModeLevelFinishLock";
constexpr std::string_view kSceneLock = "sceneLock";
constexpr std::string_view kBallLock = "ballLock";
constexpr std::string_view kWatchAdsScene = "watchadscounthasdonecurrentscene_";
constexpr std::string_view kWatchAdsBall = "watchadscounthasdonecurrentball_";

// Volumes and the helix turn rate are slider values 0..1; the lane's sensitivity slider spans 0.95..1.05.
constexpr float kSensitivityMin = 0.95f;
constexpr float kSensitivityMax = 1.05f;

std::string key(std::string_view name) {
    std::string k(GameDate::kKeyPrefix);
    k += name;
    return k;
}

std::string elementKey(std::string_view name, int index) { return key(name) + std::to_string(index); }

// What the store holds under an int key. A float there (a damaged or foreign store) is no count or
// flag of ours: logged, and read as the missing value.
int storedInt(const std::string& k, int missing) {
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

// Inverted: true exactly when the stored integer is 0, which a missing key reads as.
bool readInverted(std::string_view name) { return storedInt(key(name), 0) == 0; }
bool saveInverted(std::string_view name, bool value) { return Prefs::SetInt(key(name), value ? 0 : 1); }

// Stored 1 = true.
bool readStored1(std::string_view name, int missing = 0) { return storedInt(key(name), missing) == 1; }
bool saveStored1(std::string_view name, bool value) { return Prefs::SetInt(key(name), value ? 1 : 0); }

// A counter (tickets, chances, scores, adverts): never below 0; a negative one (a damaged or foreign
// store) reads as 0, and said so.
int readCount(const std::string& k, int missing) {
    const int stored = storedInt(k, missing);
    if (stored >= 0) return stored;
    Log::errorf("Profile: stored %s is %d, below 0; read as 0", k.c_str(), stored);
    return 0;
}
int readInt(std::string_view name, int missing) { return readCount(key(name), missing); }
// The value now kept: `value` when the store took it, else `current` (the store logged why), so the
// copy in memory never shows what a restart would take away.
int saveInt(std::string_view name, int value, int current) { return Prefs::SetInt(key(name), value) ? value : current; }

// A stored value that later code uses as an index: one outside its range (a damaged or foreign store)
// is read as the nearest valid value, and said so.
int readIndex(std::string_view name, int missing, int lowest, int highest) {
    const int stored = storedInt(key(name), missing);
    if (stored >= lowest && stored <= highest) return stored;
    const int mended = std::clamp(stored, lowest, highest);
    Log::errorf("Profile: stored %s is %d, outside %d..%d; read as %d", key(name).c_str(), stored, lowest, highest,
                mended);
    return mended;
}

// A stored choice of something the player pays for (a skin, an upgrade, a tab or a prize): one
// outside its range is read as its fresh-install value, never as the nearest paid item, and said so.
int readChoice(std::string_view name, int freshInstall, int count) {
    const int stored = storedInt(key(name), freshInstall);
    if (stored >= 0 && stored < count) return stored;
    Log::errorf("Profile: stored %s is %d, outside 0..%d; read as %d", key(name).c_str(), stored, count - 1,
                freshInstall);
    return freshInstall;
}

float readFloat(std::string_view name, float missing, float lowest, float highest) {
    const float stored = storedFloat(key(name), missing);
    if (!std::isfinite(stored)) {
        Log::errorf("Profile: stored %s is not a number; read as %g", key(name).c_str(), static_cast<double>(missing));
        return missing;
    }
    if (stored >= lowest && stored <= highest) return stored;
    const float mended = std::clamp(stored, lowest, highest);
    Log::errorf("Profile: stored %s is %g, outside %g..%g; read as %g", key(name).c_str(), static_cast<double>(stored),
                static_cast<double>(lowest), static_cast<double>(highest), static_cast<double>(mended));
    return mended;
}

// A setting a caller saves; a value with no stored form (NaN, infinity) is refused, so the copy in
// memory never disagrees with the store.
float saveFloat(std::string_view name, float value, float current) {
    if (!std::isfinite(value)) {
        Log::errorf("Profile: %s cannot hold %g; kept at %g", key(name).c_str(), static_cast<double>(value),
                    static_cast<double>(current));
        return current;
    }
    return Prefs::SetFloat(key(name), value) ? value : current;
}

// An index a caller passes for one of the arrays; a bad one is a caller's fault, logged, nothing stored.
bool indexIn(const char* operation, int index, int count) {
    if (index >= 0 && index < count) return true;
    Log::errorf("Profile: %s(%d): no such element (0..%d)", operation, index, count - 1);
    return false;
}

// Locks and finish flags: true (locked, not finished) exactly when the stored integer is 0.
// Gift flags: true (collected) exactly when it is 1.
template <std::size_t N>
void readFlags(std::array<bool, N>& flags, std::string_view name, bool trueWhenStoredOne) {
    for (std::size_t i = 0; i < N; ++i) {
        const int stored = storedInt(elementKey(name, static_cast<int>(i)), 0);
        flags[i] = trueWhenStoredOne ? stored == 1 : stored == 0;
    }
}

void logWrapper(const char* name) { Log::debugf("---------  %s  ------", name); }

}  // namespace

// ---------------------------------------------------------------- start-up

void GameDate::init() {
    // 1. platform
    isAndroidPlatform();
    isIOSPlatform();

    // 2. a fresh install's first start, recognised once
    if (readFirstStartGame()) {
        Log::info("---------  First start: setting up the profile  ------");
        internalGoogleGetInstallReferrer();
        saveSceneLock(0);
        saveBallLock(0);
        // A total set up before the first start (a test's or a check's profile) is kept.
        if (!Prefs::HasKey(key(kTotalTickets))) saveToTalTickets(0);
        unLockCrazyModeLevel(0);
        saveFirstStartGame(false);
    }

    // 3. everything else
    readSnowEffect();
    readTutorial();
    readFirstStartGameVantrel();
    readToTalTickets();
    readToTalLottery();
    readWhetherGetLotteryReward();
    readHintCount();
    readCanGetFreeTickets();
    readPlayCount();
    readadsCount();
    readadsCountRoller();
    readBestScore();
    readBestScoreChallenge();
    readBestScoreRollerMode();
    readCrazyModeLevel();
    readCrazyModeLevelLock();
    readCrazyModeLevelFinishLock();
    readHelixModeCurrentLevel();
    readHelixModeLevelFinishLock();
    readMusicValue();
    readSoundValue();
    readGravity();
    readVibration();
    readWake();
    readTrail();
    readSensitivity();
    readRotateSensitivity();
    readShopPart();
    readSceneTexture();
    readSceneLock();
    readWatchAdsCountRequireCurrentScene();
    readBallTexture();
    readBallLock();
    readWatchAdsCountRequireCurrentBall();
    readBallCountLevel();
    readRateApp();
    readLotteryChoosedItemIndex();
    readWhetherRemoveAds();
    EconomyLedger::start(totalTickets, totalLottery);
}

// ---------------------------------------------------------------- scalars

bool GameDate::readFirstStartGame() { return firstStartGame = readInverted(kFirstStartGame); }
bool GameDate::saveFirstStartGame(bool value) {
    if (saveInverted(kFirstStartGame, value)) firstStartGame = value;
    return firstStartGame;
}

bool GameDate::readFirstStartGameVantrel() { return firstStartGameVantrel = readInverted(kFirstStartGameVantrel); }
bool GameDate::saveFirstStartGameVantrel(bool value) {
    if (saveInverted(kFirstStartGameVantrel, value)) firstStartGameVantrel = value;
    return firstStartGameVantrel;
}

bool GameDate::readWhetherRemoveAds() { return whetherRemoveAds = readStored1(kWhetherRemoveAds); }
bool GameDate::saveWhetherRemoveAds(bool value) {
    if (saveStored1(kWhetherRemoveAds, value)) whetherRemoveAds = value;
    return whetherRemoveAds;
}

bool GameDate::readTutorial() { return showTutorial = readInverted(kTutorial); }
bool GameDate::saveTutorial(bool value) {
    if (saveInverted(kTutorial, value)) showTutorial = value;
    return showTutorial;
}

bool GameDate::readCanGetFreeTickets() { return canGetFreeTickets = readStored1(kCanGetFreeTickets); }
bool GameDate::saveCanGetFreeTickets(bool value) {
    if (saveStored1(kCanGetFreeTickets, value)) canGetFreeTickets = value;
    return canGetFreeTickets;
}

int GameDate::readPlayCount() { return PlayCount = readIndex(kPlayCount, 0, 0, maxPlayCount); }
int GameDate::savePlayCount(int newValue) { return PlayCount = saveInt(kPlayCount, std::min(newValue, maxPlayCount), PlayCount); }

int GameDate::readToTalTickets() { return totalTickets = readInt(kTotalTickets, 0); }
int GameDate::saveToTalTickets(int value) { return saveToTalTicketsFor(value, "tickets"); }
int GameDate::saveToTalTicketsFor(int value, std::string_view reason) {
    const int before = totalTickets;
    totalTickets = saveInt(kTotalTickets, value, totalTickets);
    if (totalTickets != before) EconomyLedger::record(key(kTotalTickets), static_cast<long long>(totalTickets) - before, reason);
    return totalTickets;
}

int GameDate::readToTalLottery() { return totalLottery = readInt(kTotalLottery, 0); }
int GameDate::saveToTalLottery(int value) { return saveToTalLotteryFor(value, "lottery tickets"); }
int GameDate::saveToTalLotteryFor(int value, std::string_view reason) {
    const int before = totalLottery;
    totalLottery = saveInt(kTotalLottery, value, totalLottery);
    if (totalLottery != before) EconomyLedger::record(key(kTotalLottery), static_cast<long long>(totalLottery) - before, reason);
    return totalLottery;
}

int GameDate::readHintCount() { return hintCount = readInt(kHintCount, 0); }
int GameDate::saveHintCount(int value) { return hintCount = saveInt(kHintCount, value, hintCount); }

int GameDate::readBestScore() { return bestScore = readInt(kBestScore, 0); }
int GameDate::saveBestScore(int value) { return bestScore = saveInt(kBestScore, value, bestScore); }

int GameDate::readBestScoreChallenge() { return bestScoreChallenge = readInt(kBestScoreChallenge, 0); }
int GameDate::saveBestScoreChallenge(int value) { return bestScoreChallenge = saveInt(kBestScoreChallenge, value, bestScoreChallenge); }

int GameDate::readBestScoreRollerMode() { return bestScoreRollerMode = readInt(kBestScoreRollerMode, 0); }
int GameDate::saveBestScoreRollerMode(int value) { return bestScoreRollerMode = saveInt(kBestScoreRollerMode, value, bestScoreRollerMode); }

int GameDate::readCrazyModeLevel() { return crazyModeLevel = readIndex(kCrazyModeLevel, 0, 0, crazyModeLevelCount - 1); }
int GameDate::saveCrazyModeLevel(int level) {
    if (level < 0) Log::errorf("Profile: saveCrazyModeLevel(%d): levels start at 0", level);
    return crazyModeLevel = saveInt(kCrazyModeLevel, std::clamp(level, 0, crazyModeLevelCount - 1), crazyModeLevel);
}

int GameDate::readHelixModeCurrentLevel() {
    return helixModeCurrentLevel = readIndex(kHelixModeCurrentLevel, 1, 1, helixModeLevelCount);
}
int GameDate::saveHelixModeCurrentLevel(int level) {
    if (level < 1) Log::errorf("Profile: saveHelixModeCurrentLevel(%d): helix levels start at 1", level);
    return helixModeCurrentLevel = saveInt(kHelixModeCurrentLevel, std::clamp(level, 1, helixModeLevelCount), helixModeCurrentLevel);
}

float GameDate::readMusicValue() { return musicValue = readFloat(kMusicValue, 0.5f, 0.0f, 1.0f); }
float GameDate::saveMusicValue(float value) {
    return musicValue = saveFloat(kMusicValue, value, musicValue);
}

float GameDate::readSoundValue() { return soundValue = readFloat(kSoundValue, 0.5f, 0.0f, 1.0f); }
float GameDate::saveSoundValue(float value) {
    return soundValue = saveFloat(kSoundValue, value, soundValue);
}

bool GameDate::readGravity() { return isGravityOn = readStored1(kGravity); }
bool GameDate::saveGravity(bool value) {
    if (saveStored1(kGravity, value)) isGravityOn = value;
    return isGravityOn;
}

bool GameDate::readVibration() { return isVibrationOn = readStored1(kVibration, 1); }
bool GameDate::saveVibration(bool value) {
    if (saveStored1(kVibration, value)) isVibrationOn = value;
    return isVibrationOn;
}

bool GameDate::readWake() { return isWakeOn = readStored1(kWake); }
bool GameDate::saveWake(bool value) {
    if (saveStored1(kWake, value)) isWakeOn = value;
    return isWakeOn;
}

bool GameDate::readTrail() { return isTrailOn = readInverted(kTrail); }
bool GameDate::saveTrail(bool value) {
    if (saveInverted(kTrail, value)) isTrailOn = value;
    return isTrailOn;
}

bool GameDate::readSnowEffect() { return isSnowEffectOn = readInverted(kSnowEffect); }
bool GameDate::saveSnowEffect(bool value) {
    if (saveInverted(kSnowEffect, value)) isSnowEffectOn = value;
    return isSnowEffectOn;
}

float GameDate::readSensitivity() {
    return sensitivity = readFloat(kSensitivity, 1.0f, kSensitivityMin, kSensitivityMax);
}
float GameDate::saveSensitivity(float value) {
    return sensitivity = saveFloat(kSensitivity, value, sensitivity);
}

float GameDate::readRotateSensitivity() { return rotateSensitivity = readFloat(kRotateSensitivity, 0.5f, 0.0f, 1.0f); }
float GameDate::saveRotateSensitivity(float value) {
    return rotateSensitivity = saveFloat(kRotateSensitivity, value, rotateSensitivity);
}

int GameDate::readShopPart() { return ShopPart = readChoice(kShopPart, 0, shopPartCount); }
int GameDate::saveShopPart(int value) {
    if (!indexIn("saveShopPart", value, shopPartCount)) return ShopPart;
    return ShopPart = saveInt(kShopPart, value, ShopPart);
}

int GameDate::readSceneTexture() { return sceneTexture = readChoice(kSceneTexture, 0, sceneSkinCount); }
int GameDate::saveSceneTexture(int value) {
    if (!indexIn("saveSceneTexture", value, sceneSkinCount)) return sceneTexture;
    return sceneTexture = saveInt(kSceneTexture, value, sceneTexture);
}

int GameDate::readBallTexture() { return ballTexture = readChoice(kBallTexture, 0, ballSkinCount); }
int GameDate::saveBallTexture(int value) {
    if (!indexIn("saveBallTexture", value, ballSkinCount)) return ballTexture;
    return ballTexture = saveInt(kBallTexture, value, ballTexture);
}

int GameDate::readBallCountLevel() { return BallCountLevel = readChoice(kBallCountLevel, 0, maxBallCountLevel + 1); }
int GameDate::saveBallCountLevel(int value) {
    if (!indexIn("saveBallCountLevel", value, maxBallCountLevel + 1)) return BallCountLevel;
    return BallCountLevel = saveInt(kBallCountLevel, value, BallCountLevel);
}

bool GameDate::readRateApp() { return WhetherHasRateApp = readStored1(kRateApp); }
bool GameDate::saveRateApp(bool value) {
    if (saveStored1(kRateApp, value)) WhetherHasRateApp = value;
    return WhetherHasRateApp;
}

int GameDate::readLotteryChoosedItemIndex() {
    return LotteryChoosedIndex = readChoice(kLotteryChoosedIndex, 0, lotteryChoiceCount);
}
int GameDate::saveLotteryChoosedItemIndex(int value) {
    if (!indexIn("saveLotteryChoosedItemIndex", value, lotteryChoiceCount)) return LotteryChoosedIndex;
    return LotteryChoosedIndex = saveInt(kLotteryChoosedIndex, value, LotteryChoosedIndex);
}

int GameDate::readadsCount() { return adsCount = readInt(kAdsCount, 0); }
int GameDate::saveadsCount(int value) { return adsCount = saveInt(kAdsCount, value, adsCount); }

int GameDate::readadsCountRoller() { return adsCountRoller = readInt(kAdsCountRoller, 0); }
int GameDate::saveadsCountRoller(int value) { return adsCountRoller = saveInt(kAdsCountRoller, value, adsCountRoller); }

// ---------------------------------------------------------------- arrays

const std::array<bool, GameDate::lotteryRewardCount>& GameDate::readWhetherGetLotteryReward() {
    readFlags(whetherGetLotteryReward, kWhetherGetLotteryReward, true);
    return whetherGetLotteryReward;
}
const std::array<bool, GameDate::crazyModeLevelCount>& GameDate::readCrazyModeLevelLock() {
    readFlags(crazyModeLevelLock, kCrazyModeLevelLock, false);
    return crazyModeLevelLock;
}
const std::array<bool, GameDate::crazyModeLevelCount>& GameDate::readCrazyModeLevelFinishLock() {
    readFlags(crazyModeLevelFinishLock, kCrazyModeLevelFinishLock, false);
    return crazyModeLevelFinishLock;
}
const std::array<bool, GameDate::helixModeLevelCount>& GameDate::readHelixModeLevelFinishLock() {
    readFlags(helixModeLevelFinishLock, kHelixModeLevelFinishLock, false);
    return helixModeLevelFinishLock;
}
const std::array<bool, GameDate::sceneSkinCount>& GameDate::readSceneLock() {
    readFlags(sceneLock, kSceneLock, false);
    return sceneLock;
}
const std::array<bool, GameDate::ballSkinCount>& GameDate::readBallLock() {
    readFlags(ballLock, kBallLock, false);
    return ballLock;
}

const std::array<bool, GameDate::lotteryRewardCount>& GameDate::saveWhetherGetLotteryReward(int index) {
    if (indexIn("saveWhetherGetLotteryReward", index, lotteryRewardCount)) {
        if (Prefs::SetInt(elementKey(kWhetherGetLotteryReward, index), 1)) whetherGetLotteryReward[static_cast<std::size_t>(index)] = true;
    }
    return whetherGetLotteryReward;
}

const std::array<bool, GameDate::crazyModeLevelCount>& GameDate::unLockCrazyModeLevel(int index) {
    index = std::min(index, crazyModeLevelCount - 1);
    if (indexIn("unLockCrazyModeLevel", index, crazyModeLevelCount)) {
        if (Prefs::SetInt(elementKey(kCrazyModeLevelLock, index), 1)) crazyModeLevelLock[static_cast<std::size_t>(index)] = false;
    }
    return crazyModeLevelLock;
}

const std::array<bool, GameDate::crazyModeLevelCount>& GameDate::saveCrazyModeLevelFinishLock(int index) {
    index = std::min(index, crazyModeLevelCount - 1);
    if (indexIn("saveCrazyModeLevelFinishLock", index, crazyModeLevelCount)) {
        if (Prefs::SetInt(elementKey(kCrazyModeLevelFinishLock, index), 1)) crazyModeLevelFinishLock[static_cast<std::size_t>(index)] = false;
    }
    return crazyModeLevelFinishLock;
}

const std::array<bool, GameDate::helixModeLevelCount>& GameDate::saveHelixModeLevelFinishLock(int level) {
    const int element = std::min(level, helixModeLevelCount) - 1;
    if (indexIn("saveHelixModeLevelFinishLock", element, helixModeLevelCount)) {
        if (Prefs::SetInt(elementKey(kHelixModeLevelFinishLock, element), 1)) helixModeLevelFinishLock[static_cast<std::size_t>(element)] = false;
    }
    return helixModeLevelFinishLock;
}

const std::array<bool, GameDate::sceneSkinCount>& GameDate::saveSceneLock(int index) {
    if (indexIn("saveSceneLock", index, sceneSkinCount)) {
        if (Prefs::SetInt(elementKey(kSceneLock, index), 1)) sceneLock[static_cast<std::size_t>(index)] = false;
    }
    return sceneLock;
}

const std::array<bool, GameDate::ballSkinCount>& GameDate::saveBallLock(int index) {
    if (indexIn("saveBallLock", index, ballSkinCount)) {
        if (Prefs::SetInt(elementKey(kBallLock, index), 1)) ballLock[static_cast<std::size_t>(index)] = false;
    }
    return ballLock;
}

void GameDate::UnlockBallPackage(int index) {
    if (index != 0 && index != 1) return;
    ProfileChange change;
    change.reason = "ball package " + std::to_string(index);
    change.balls = packageBalls(index);
    saveChange(change);
}

std::vector<int> GameDate::packageBalls(int package) {
    std::vector<int> balls;
    if (package != 0 && package != 1) return balls;
    const int first = package == 0 ? kFirstPackageBall : kFirstPackageBall + kBallsPerPackage;
    for (int ball = first; ball < first + kBallsPerPackage; ++ball) balls.push_back(ball);
    return balls;
}

bool GameDate::ownsBallPackage(int package) {
    const std::vector<int> balls = packageBalls(package);
    if (balls.empty()) return false;
    for (const int ball : balls) {
        if (ballLock[static_cast<std::size_t>(ball)]) return false;
    }
    return true;
}

// ---------------------------------------------------------------- advert counters

const std::array<int, GameDate::sceneSkinCount>& GameDate::readWatchAdsCountRequireCurrentScene() {
    std::copy(sceneAdsCountNeed.begin(), sceneAdsCountNeed.end(), WatchAdsCountRequireCurrentScene.begin());
    return WatchAdsCountRequireCurrentScene;
}

const std::array<int, GameDate::ballAdsItemCount>& GameDate::readWatchAdsCountRequireCurrentBall() {
    std::copy(ballAdsCountNeed.begin(), ballAdsCountNeed.end(), WatchAdsCountRequireCurrentBall.begin());
    return WatchAdsCountRequireCurrentBall;
}

int GameDate::readWatchAdsCountHasDoneCurrentScene(int index) {
    if (!indexIn("readWatchAdsCountHasDoneCurrentScene", index, sceneSkinCount)) return 0;
    return watchAdsCountHasDoneCurrentScene = readCount(elementKey(kWatchAdsScene, index), 0);
}

int GameDate::readWatchAdsCountHasDoneCurrentBall(int index) {
    if (!indexIn("readWatchAdsCountHasDoneCurrentBall", index, ballAdsItemCount)) return 0;
    return watchAdsCountHasDoneCurrentBall = readCount(elementKey(kWatchAdsBall, index), 0);
}

// The count is that index's own stored count + 1, not the shared field + 1: a late advert callback
// after another item's dialog was opened still credits the item it was watched for.
int GameDate::saveWatchAdsCountHasDoneCurrentScene(int index) {
    if (!indexIn("saveWatchAdsCountHasDoneCurrentScene", index, sceneSkinCount)) return watchAdsCountHasDoneCurrentScene;
    const std::string k = elementKey(kWatchAdsScene, index);
    const int count = Prefs::GetInt(k, 0) + 1;
    if (!Prefs::SetInt(k, count)) return watchAdsCountHasDoneCurrentScene;
    return watchAdsCountHasDoneCurrentScene = count;
}

int GameDate::saveWatchAdsCountHasDoneCurrentBall(int index) {
    if (!indexIn("saveWatchAdsCountHasDoneCurrentBall", index, ballAdsItemCount)) return watchAdsCountHasDoneCurrentBall;
    const std::string k = elementKey(kWatchAdsBall, index);
    const int count = Prefs::GetInt(k, 0) + 1;
    if (!Prefs::SetInt(k, count)) return watchAdsCountHasDoneCurrentBall;
    return watchAdsCountHasDoneCurrentBall = count;
}

// ---------------------------------------------------------------- changes made together

namespace {

// A total after adding `delta`, or nothing when it would leave 0..INT_MAX.
std::optional<int> added(int total, int delta) {
    const long long sum = static_cast<long long>(total) + delta;
    if (sum < 0 || sum > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(sum);
}

vt::PrefsEntry intEntry(std::string k, int value) {
    vt::PrefsEntry e;
    e.key = std::move(k);
    e.kind = vt::PrefsKind::Int;
    e.intValue = value;
    return e;
}

}  // namespace

bool GameDate::saveChange(const ProfileChange& change) {
    const auto refuse = [&](const std::string& why) {
        Log::errorf("Profile: %s refused (%s); nothing of it was stored", change.reason.c_str(), why.c_str());
        return false;
    };
    // 1. Check the whole change before anything is written.
    const std::optional<int> tickets = added(totalTickets, change.tickets);
    const std::optional<int> lottery = added(totalLottery, change.lottery + change.lotteryPrize);
    const std::optional<int> hints = added(hintCount, change.hints);
    if (!tickets) return refuse("tickets " + std::to_string(totalTickets) + " + " + std::to_string(change.tickets));
    if (!lottery || added(totalLottery, change.lottery) == std::nullopt) {
        return refuse("lottery tickets " + std::to_string(totalLottery) + " + " + std::to_string(change.lottery));
    }
    if (!hints) return refuse("hints " + std::to_string(hintCount) + " + " + std::to_string(change.hints));
    for (const int ball : change.balls) {
        if (ball < 0 || ball >= ballSkinCount) return refuse("no ball skin " + std::to_string(ball));
    }
    for (const int scene : change.scenes) {
        if (scene < 0 || scene >= sceneSkinCount) return refuse("no scene skin " + std::to_string(scene));
    }
    if (change.ballCountLevel && (*change.ballCountLevel < 0 || *change.ballCountLevel > maxBallCountLevel)) {
        return refuse("no ball-count level " + std::to_string(*change.ballCountLevel));
    }
    if (change.ballAdvertCount && (change.ballAdvertCount->first < 0 || change.ballAdvertCount->first >= ballAdsItemCount)) {
        return refuse("no ball advert item " + std::to_string(change.ballAdvertCount->first));
    }
    if (change.sceneAdvertCount && (change.sceneAdvertCount->first < 0 || change.sceneAdvertCount->first >= sceneSkinCount)) {
        return refuse("no scene advert item " + std::to_string(change.sceneAdvertCount->first));
    }
    if (!change.order.empty() && checkOrderSuccess(change.order)) return refuse("its order is bad or already granted");

    // 2. One transaction, of what actually changes (a ball a prize already unlocked, adverts already
    // removed, are left as they are).
    std::vector<int> balls, scenes;
    for (const int ball : change.balls) {
        if (ballLock[static_cast<std::size_t>(ball)] && std::find(balls.begin(), balls.end(), ball) == balls.end()) balls.push_back(ball);
    }
    for (const int scene : change.scenes) {
        if (sceneLock[static_cast<std::size_t>(scene)] && std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) {
            scenes.push_back(scene);
        }
    }
    const bool removeAds = change.removeAds && !whetherRemoveAds;
    std::vector<vt::PrefsEntry> entries;
    if (change.tickets != 0) entries.push_back(intEntry(key(kTotalTickets), *tickets));
    if (change.lottery != 0 || change.lotteryPrize != 0) entries.push_back(intEntry(key(kTotalLottery), *lottery));
    if (change.hints != 0) entries.push_back(intEntry(key(kHintCount), *hints));
    for (const int ball : balls) entries.push_back(intEntry(elementKey(kBallLock, ball), 1));
    for (const int scene : scenes) entries.push_back(intEntry(elementKey(kSceneLock, scene), 1));
    if (removeAds) entries.push_back(intEntry(key(kWhetherRemoveAds), 1));
    if (change.rateApp) entries.push_back(intEntry(key(kRateApp), 1));
    if (change.ballCountLevel) entries.push_back(intEntry(key(kBallCountLevel), *change.ballCountLevel));
    if (change.ballAdvertCount) {
        entries.push_back(intEntry(elementKey(kWatchAdsBall, change.ballAdvertCount->first), change.ballAdvertCount->second));
    }
    if (change.sceneAdvertCount) {
        entries.push_back(intEntry(elementKey(kWatchAdsScene, change.sceneAdvertCount->first), change.sceneAdvertCount->second));
    }
    if (!change.order.empty()) entries.push_back(intEntry(change.order, 1));
    if (entries.empty()) return true;
    if (!Prefs::SetMany(entries)) return false;

    // 3. Memory and the ledger follow what is stored.
    const std::string& order = change.order;
    std::size_t recorded = 0;
    const auto record = [&](const std::string& k, long long delta) {
        EconomyLedger::record(k, delta, change.reason, order);
        ++recorded;
    };
    if (change.tickets != 0) {
        totalTickets = *tickets;
        record(key(kTotalTickets), change.tickets);
    }
    if (change.lottery != 0 || change.lotteryPrize != 0) {
        totalLottery = *lottery;
        if (change.lottery != 0) record(key(kTotalLottery), change.lottery);
        if (change.lotteryPrize != 0) record(key(kTotalLottery), change.lotteryPrize);
    }
    if (change.hints != 0) {
        hintCount = *hints;
        record(key(kHintCount), change.hints);
    }
    for (const int ball : balls) {
        ballLock[static_cast<std::size_t>(ball)] = false;
        record(elementKey(kBallLock, ball), 1);
    }
    for (const int scene : scenes) {
        sceneLock[static_cast<std::size_t>(scene)] = false;
        record(elementKey(kSceneLock, scene), 1);
    }
    if (removeAds) {
        whetherRemoveAds = true;
        record(key(kWhetherRemoveAds), 1);
    }
    if (change.rateApp) WhetherHasRateApp = true;
    if (change.ballCountLevel) {
        if (*change.ballCountLevel != BallCountLevel) record(key(kBallCountLevel), *change.ballCountLevel - BallCountLevel);
        BallCountLevel = *change.ballCountLevel;
    }
    if (change.ballAdvertCount) watchAdsCountHasDoneCurrentBall = change.ballAdvertCount->second;
    if (change.sceneAdvertCount) watchAdsCountHasDoneCurrentScene = change.sceneAdvertCount->second;
    // A grant that found everything already there still shows, as the mark of its order.
    if (!order.empty() && recorded == 0) record(order, 1);
    if (!order.empty()) EconomyLedger::orderGranted(order);
    return true;
}

// ---------------------------------------------------------------- order memory

bool GameDate::isValidOrderId(std::string_view orderID) {
    return !orderID.empty() && !orderID.starts_with(kKeyPrefix);
}

bool GameDate::checkOrderSuccess(std::string_view orderID) {
    if (!isValidOrderId(orderID)) {
        Log::errorf("Profile: bad order id \"%.*s\" from the store; treated as already processed",
                    static_cast<int>(orderID.size()), orderID.data());
        return true;
    }
    return Prefs::GetInt(orderID, 0) != 0;
}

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
    return androidPlatform = vt::Application::platform() == vt::RuntimePlatform::Android;
}

bool GameDate::isIOSPlatform() { return iosPlatform = vt::Application::platform() == vt::RuntimePlatform::IPhone; }

// ---------------------------------------------------------------- native host wrappers

void GameDate::internalShowAdmob() {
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

void GameDate::internalShowVedioAds() {
    logWrapper("internalShowVedioAds");
    if (androidPlatform) {
        HostRequests::opened(HostRequests::Kind::Video);
        NativeHost::current().callActivity("internalShowVedioAds");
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
    if (androidPlatform || iosPlatform) HostRequests::opened(HostRequests::Kind::Purchase);
    if (androidPlatform) NativeHost::current().callActivity("internalBuyItem", itemID);
    if (iosPlatform) iOSSDK::ActivateBuyProduct(itemID);
}

void GameDate::internalUpdateLeaderBoard(int index, int count) {
    logWrapper("internalUpdateLeaderBoard");
    const int values[2] = {index, count};
    if (androidPlatform) NativeHost::current().callActivity("internalUpdateLeaderBoard", values);
}

void GameDate::internalEscapseCanWork(bool canWork) {
    logWrapper("internalEscapseCanWork");
    if (androidPlatform) NativeHost::current().callActivity("internalEscapseCanWork", canWork ? "True" : "False");
}

void GameDate::internalVibrate() {
    logWrapper("internalVibrate");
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
    if (androidPlatform) NativeHost::current().callActivity("internalGoogleGetInstallReferrer");
}

// ---------------------------------------------------------------- tests

void GameDate::resetToDefaults() {
    HostRequests::clear();
    firstStartGame = true;
    firstStartGameVantrel = true;
    whetherRemoveAds = false;
    showTutorial = true;
    canGetFreeTickets = false;
    PlayCount = totalTickets = totalLottery = hintCount = 0;
    bestScore = bestScoreChallenge = bestScoreRollerMode = 0;
    crazyModeLevel = 0;
    helixModeCurrentLevel = 1;
    musicValue = soundValue = 0.5f;
    isGravityOn = false;
    isVibrationOn = true;
    isWakeOn = false;
    isTrailOn = isSnowEffectOn = true;
    sensitivity = 1.0f;
    rotateSensitivity = 0.5f;
    ShopPart = sceneTexture = ballTexture = BallCountLevel = 0;
    WhetherHasRateApp = false;
    LotteryChoosedIndex = adsCount = adsCountRoller = 0;
    whetherGetLotteryReward.fill(false);
    crazyModeLevelLock.fill(true);
    crazyModeLevelFinishLock.fill(true);
    helixModeLevelFinishLock.fill(true);
    sceneLock.fill(true);
    ballLock.fill(true);
    watchAdsCountHasDoneCurrentScene = watchAdsCountHasDoneCurrentBall = 0;
    WatchAdsCountRequireCurrentScene.fill(0);
    WatchAdsCountRequireCurrentBall.fill(0);
    androidPlatform = iosPlatform = smallPhone = false;
    showEnglishVersion = true;
    for (std::string* price : {&scenePackage7Price, &scenePackage8Price, &ballPackage0Price, &ballPackage1Price,
                               &removeAdsPrice, &lotteryPrice, &tickets0, &tickets1, &tickets2, &tickets3, &tickets4}) {
        price->clear();
    }
    shopItemDataList.clear();
    purchaseDataList.clear();
    whetherAdsCacheReady = false;
    clearPendingAdvertFlags();
}

void GameDate::clearPendingAdvertFlags() {
    whetherShowDialogeIfLoadFailed = whetherAddAdsReward = whetherDoubleReward = false;
    whetherAddFreeUnlockCount = whetherAddFreeUnlockCountForBallPackage = whetherAddLottery = false;
}

std::optional<GameDate::StoredKind> GameDate::storedKindOf(std::string_view fullKey) {
    if (!fullKey.starts_with(kKeyPrefix)) return std::nullopt;
    const std::string_view name = fullKey.substr(kKeyPrefix.size());
    for (const std::string_view f : {kMusicValue, kSoundValue, kSensitivity, kRotateSensitivity}) {
        if (name == f) return StoredKind::Float;
    }
    for (const std::string_view i :
         {kFirstStartGame, kFirstStartGameVantrel, kWhetherRemoveAds, kTutorial, kCanGetFreeTickets, kPlayCount,
          kTotalTickets, kTotalLottery, kHintCount, kBestScore, kBestScoreChallenge, kBestScoreRollerMode,
          kCrazyModeLevel, kHelixModeCurrentLevel, kGravity, kVibration, kWake, kTrail, kSnowEffect, kShopPart,
          kSceneTexture, kBallTexture, kBallCountLevel, kRateApp, kLotteryChoosedIndex, kAdsCount, kAdsCountRoller}) {
        if (name == i) return StoredKind::Int;
    }
    // One key per array element: the array's name and an index inside it, written as a plain number.
    struct Array {
        std::string_view name;
        int size;
        int first;
    };
    const Array arrays[] = {{kWhetherGetLotteryReward, lotteryRewardCount, 0}, {kCrazyModeLevelLock, crazyModeLevelCount, 0},
                            {kCrazyModeLevelFinishLock, crazyModeLevelCount, 0}, {kHelixModeLevelFinishLock, helixModeLevelCount, 0},
                            {kSceneLock, sceneSkinCount, 0}, {kBallLock, ballSkinCount, 0},
                            {kWatchAdsScene, sceneSkinCount, 0}, {kWatchAdsBall, ballAdsItemCount, 0}};
    for (const Array& a : arrays) {
        if (!name.starts_with(a.name)) continue;
        const std::string_view digits = name.substr(a.name.size());
        if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) continue;
        int index = 0;
        bool number = true;
        for (const char c : digits) {
            if (c < '0' || c > '9') number = false;
            index = index * 10 + (c - '0');
        }
        if (number && index >= a.first && index < a.first + a.size) return StoredKind::Int;
    }
    return std::nullopt;
}
