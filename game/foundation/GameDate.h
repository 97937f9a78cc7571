#pragma once
// The player's profile: everything owned, set and reached, each value with an in-memory copy the
// game reads freely and a save that writes it through to the settings store at once (the app may be
// killed at any moment). Also the shop's fixed tables, values that live only for this run, the
// memory of processed store orders and the wrappers through which the game calls the native host.
// Everything is static and used on the main thread only.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/ProfileChange.h"
#include "game/foundation/ProfileKey.h"
#include "game/foundation/PurchaseDataItem.h"
#include "game/foundation/ShopItemData.h"

namespace game_date_detail {
template <std::size_t N>
constexpr std::array<bool, N> allTrue() {
    std::array<bool, N> a{};
    a.fill(true);
    return a;
}
}  // namespace game_date_detail

class GameDate {
public:
    GameDate() = delete;

    // Every stored key begins with this.
    static constexpr std::string_view kKeyPrefix = "Vantrel_";

    // ---- sizes ----
    static constexpr int crazyModeLevelCount = 255;
    static constexpr int helixModeLevelCount = 100;  // helix levels are numbered 1..100
    static constexpr int lotteryRewardCount = 82;    // gifts of the level chooser
    static constexpr int sceneSkinCount = 8;
    static constexpr int ballSkinCount = 38;
    static constexpr int ballAdsItemCount = 28;      // ball skins 0..25 and the two ball packages 26, 27
    static constexpr int maxBallCountLevel = 4;
    static constexpr int maxPlayCount = 10;
    static constexpr int shopPartCount = 3;          // ball skins, scene skins, ball-count upgrade
    static constexpr int lotteryChoiceCount = 46;    // 0..37 a ball skin, 38..45 a scene skin

    // ---- fixed tables ----
    static constexpr std::array<int, sceneSkinCount> sceneSkinPrice = {0, 2000, 3000, 4000, 5000, 6000, 500000, 500000};
    static constexpr std::array<int, sceneSkinCount> sceneAdsCountNeed = {0, 10, 15, 20, 25, 30, 40, 40};
    static constexpr std::array<int, ballSkinCount> ballSkinPrice = {
        500,  500,  500,  500,  500,  500,  500,  1000, 1000, 1000, 1000, 1000, 1000, 1000, 1500, 1500, 2000, 2000, 2500,
        2500, 2500, 2500, 3000, 3000, 3000, 3000, 0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0};
    static constexpr std::array<int, ballAdsItemCount> ballAdsCountNeed = {
        0, 3, 3, 3, 3, 3, 3, 6, 6, 6, 6, 6, 6, 6, 10, 10, 12, 12, 15, 15, 15, 15, 20, 20, 20, 20, 40, 40};
    static constexpr std::array<int, maxBallCountLevel + 1> BallCountLevelUpgradeNeed = {0, 5000, 20000, 35000, 50000};

    // ---- stored scalars (fresh-install values) ----
    static inline bool firstStartGame = true;
    static inline bool firstStartGameVantrel = true;  // the bridge-mode tutorial is still to show
    static inline bool whetherRemoveAds = false;
    static inline bool showTutorial = true;           // the lane tutorial is still to show
    static inline bool canGetFreeTickets = false;
    static inline int PlayCount = 0;
    static inline int totalTickets = 0;
    static inline int totalLottery = 0;
    static inline int hintCount = 0;
    static inline int bestScore = 0;                  // classic lane
    static inline int bestScoreChallenge = 0;         // crazy levels
    static inline int bestScoreRollerMode = 0;        // bridge mode
    static inline int bestScoreSpeedball = 0;         // timed lane round
    static inline int crazyModeLevel = 0;             // 0-based
    static inline int helixModeCurrentLevel = 1;      // 1-based
    static inline float musicValue = 0.5f;
    static inline float soundValue = 0.5f;
    static inline bool isGravityOn = false;
    static inline bool isVibrationOn = true;
    static inline bool isWakeOn = false;              // true: expert launches, false: novice
    static inline bool isTrailOn = true;
    static inline bool isSnowEffectOn = true;
    static inline float sensitivity = 1.0f;
    static inline float rotateSensitivity = 0.5f;
    static inline int ShopPart = 0;
    static inline int sceneTexture = 0;
    static inline int ballTexture = 0;
    static inline int BallCountLevel = 0;
    static inline bool WhetherHasRateApp = false;
    static inline int LotteryChoosedIndex = 0;
    static inline int adsCount = 0;
    static inline int adsCountRoller = 0;

    // ---- stored arrays, one key per element ----
    static inline std::array<bool, lotteryRewardCount> whetherGetLotteryReward{};  // true: collected
    static inline std::array<bool, crazyModeLevelCount> crazyModeLevelLock = game_date_detail::allTrue<crazyModeLevelCount>();
    static inline std::array<bool, crazyModeLevelCount> crazyModeLevelFinishLock =
        game_date_detail::allTrue<crazyModeLevelCount>();
    static inline std::array<bool, helixModeLevelCount> helixModeLevelFinishLock =
        game_date_detail::allTrue<helixModeLevelCount>();
    static inline std::array<bool, sceneSkinCount> sceneLock = game_date_detail::allTrue<sceneSkinCount>();
    static inline std::array<bool, ballSkinCount> ballLock = game_date_detail::allTrue<ballSkinCount>();

    // ---- advert counters toward unlocking skins ----
    static inline int watchAdsCountHasDoneCurrentScene = 0;  // of the scene skin last read or saved
    static inline int watchAdsCountHasDoneCurrentBall = 0;   // of the ball item last read or saved
    static inline std::array<int, sceneSkinCount> WatchAdsCountRequireCurrentScene{};
    static inline std::array<int, ballAdsItemCount> WatchAdsCountRequireCurrentBall{};

    // ---- this run only ----
    static inline bool androidPlatform = false;
    static inline bool iosPlatform = false;
    static inline bool smallPhone = false;
    static inline bool showEnglishVersion = true;
    static inline std::string scenePackage7Price, scenePackage8Price, ballPackage0Price, ballPackage1Price,
        removeAdsPrice, lotteryPrice, tickets0, tickets1, tickets2, tickets3, tickets4;
    static inline std::vector<ShopItemData> shopItemDataList;
    static inline std::vector<PurchaseDataItem> purchaseDataList;
    static inline bool whetherAdsCacheReady = false;
    // Rewarded videos asked for so far (the last request's id; AdvertRequests numbers each request
    // from it, so ids never repeat across runs).
    static inline int advertRequestCount = 0;

    // ---- start-up: platform, first-start set-up, the whole profile read ----
    static void init();

    // ---- read/save pairs ----
    static bool readFirstStartGame();
    static bool saveFirstStartGame(bool value);
    static bool readFirstStartGameVantrel();
    static bool saveFirstStartGameVantrel(bool value);
    static bool readWhetherRemoveAds();
    static bool saveWhetherRemoveAds(bool value);
    static bool readTutorial();
    static bool saveTutorial(bool value);
    static bool readCanGetFreeTickets();
    static bool saveCanGetFreeTickets(bool value);
    static int readPlayCount();
    static int savePlayCount(int newValue);  // keeps at most 10
    static int readToTalTickets();
    // `reason` names the change in the run's ledger.
    static int saveToTalTickets(int value);
    static int saveToTalTicketsFor(int value, std::string_view reason);
    static int readToTalLottery();
    static int saveToTalLottery(int value);
    static int saveToTalLotteryFor(int value, std::string_view reason);
    static int readHintCount();
    static int saveHintCount(int value);
    static int readBestScore();
    static int saveBestScore(int value);
    static int readBestScoreChallenge();
    static int saveBestScoreChallenge(int value);
    static int readBestScoreRollerMode();
    static int saveBestScoreRollerMode(int value);
    static int readBestScoreSpeedball();
    static int saveBestScoreSpeedball(int value);
    static int readCrazyModeLevel();
    static int saveCrazyModeLevel(int level);  // keeps at most 254
    static int readHelixModeCurrentLevel();
    static int saveHelixModeCurrentLevel(int level);  // keeps at most 100
    static float readMusicValue();
    static float saveMusicValue(float value);
    static float readSoundValue();
    static float saveSoundValue(float value);
    static bool readGravity();
    static bool saveGravity(bool value);
    static bool readVibration();
    static bool saveVibration(bool value);
    static bool readWake();
    static bool saveWake(bool value);
    static bool readTrail();
    static bool saveTrail(bool value);
    static bool readSnowEffect();
    static bool saveSnowEffect(bool value);
    static float readSensitivity();
    static float saveSensitivity(float value);
    static float readRotateSensitivity();
    static float saveRotateSensitivity(float value);
    static int readShopPart();
    static int saveShopPart(int value);
    static int readSceneTexture();
    static int saveSceneTexture(int value);
    static int readBallTexture();
    static int saveBallTexture(int value);
    static int readBallCountLevel();
    static int saveBallCountLevel(int value);
    static bool readRateApp();
    static bool saveRateApp(bool value);
    static int readLotteryChoosedItemIndex();
    static int saveLotteryChoosedItemIndex(int value);
    static int readadsCount();
    static int saveadsCount(int value);
    static int saveAdvertRequestCount(int value);
    static int readadsCountRoller();
    static int saveadsCountRoller(int value);

    // ---- arrays ----
    static const std::array<bool, lotteryRewardCount>& readWhetherGetLotteryReward();
    static const std::array<bool, crazyModeLevelCount>& readCrazyModeLevelLock();
    static const std::array<bool, crazyModeLevelCount>& readCrazyModeLevelFinishLock();
    static const std::array<bool, helixModeLevelCount>& readHelixModeLevelFinishLock();
    static const std::array<bool, sceneSkinCount>& readSceneLock();
    static const std::array<bool, ballSkinCount>& readBallLock();
    // An index outside its array is logged and changes nothing.
    static const std::array<bool, lotteryRewardCount>& saveWhetherGetLotteryReward(int index);
    static const std::array<bool, crazyModeLevelCount>& unLockCrazyModeLevel(int index);          // index cut to 254
    static const std::array<bool, crazyModeLevelCount>& saveCrazyModeLevelFinishLock(int index);  // index cut to 254
    static const std::array<bool, helixModeLevelCount>& saveHelixModeLevelFinishLock(int level);  // 1-based, cut to 100
    static const std::array<bool, sceneSkinCount>& saveSceneLock(int index);
    static const std::array<bool, ballSkinCount>& saveBallLock(int index);
    // Package 0: ball skins 26..31; package 1: 32..37; any other index does nothing. The six are
    // stored together.
    static void UnlockBallPackage(int index);
    static constexpr int kFirstPackageBall = 26;
    static constexpr int kBallsPerPackage = 6;
    // The balls of a package (none for another index).
    static std::vector<int> packageBalls(int package);
    // A package is owned only when all six of its balls are unlocked (a lottery prize may have
    // unlocked one of them alone).
    static bool ownsBallPackage(int package);

    // ---- advert counters ----
    static const std::array<int, sceneSkinCount>& readWatchAdsCountRequireCurrentScene();
    static const std::array<int, ballAdsItemCount>& readWatchAdsCountRequireCurrentBall();
    static int readWatchAdsCountHasDoneCurrentScene(int index);
    static int readWatchAdsCountHasDoneCurrentBall(int index);
    // One more advert watched toward that item: its stored count + 1, stored and kept in the field.
    static int saveWatchAdsCountHasDoneCurrentScene(int index);
    static int saveWatchAdsCountHasDoneCurrentBall(int index);

    // ---- changes that belong together, in one transaction ----
    // Stores every part of `change` at once, or nothing: refused whole (logged) when a total would
    // fall below 0 or overflow, an index is out of range, or its order is bad or already used; and
    // when the store fails to write. Memory and the ledger change only once the store has them.
    // Answers whether the change was stored.
    static bool saveChange(const ProfileChange& change);

    // ---- order memory: the store's order id itself is the key ----
    // An empty id, or one in the profile's own key space, is a bad payload: it reads as already
    // processed (so nothing is granted for it) and is never written.
    static bool isValidOrderId(std::string_view orderID);
    static bool checkOrderSuccess(std::string_view orderID);
    // Answers whether the mark was stored.
    static bool saveOrder(std::string_view orderID);

    // ---- platform ----
    static bool isAndroidPlatform();
    static bool isIOSPlatform();
    // Only a phone's host has a store to sell purchases and report their prices; a plain desktop has none.
    static bool hasStore() { return androidPlatform || iosPlatform; }

    // ---- native host wrappers: Android activity method, else the iOS entry, else nothing ----
    static void internalShowAdmob();
    static void internalHideAdmob();
    static void internalShowAdmobNative();
    static void internalHideAdmobNative();
    static void internalShowAdmobIntertitial();
    static void internalShowApp();
    static void internalShowAppNormal();
    // `request`: the id of the request (AdvertRequests), which the host names in its answers.
    static void internalShowVedioAds(std::string_view request);
    static void internalMoreApp();
    static void internalCheckWhetherAdsCacheReady();
    static void internalShowDialoge(std::string_view info);
    static void internalBuyItem(std::string_view itemID);
    // Tells the store the order's grant is kept for good: until then the store keeps the purchase
    // pending and reports it again at start-up and on restore.
    static void internalAcknowledgePurchase(std::string_view orderID);
    static void internalUpdateLeaderBoard(int index, int count);
    static void internalEscapseCanWork(bool canWork);
    static void internalVibrate();
    static void internalPopLeaderBoard();
    static void internalInitBillingManager();
    static void internalShowGDPRForm();
    static void internalCheckSmallPhone();
    static void internalGoogleGetInstallReferrer();

    // How the profile stores a key ("Vantrel_totalTickets", "Vantrel_ballLock3", ...): as an int or a
    // float; nothing for a key the profile does not keep (order ids included).
    enum class StoredKind { Int, Float };
    static std::optional<StoredKind> storedKindOf(std::string_view fullKey);
    // Every key the profile stores, one row each (ProfileKey.h): what start-up reads, the saves
    // write, a reset restores and storedKindOf answers from.
    static std::span<const ProfileKey> profileKeys();

    // Every value of this run back to its fresh-install value (tests; a new profile in one process).
    static void resetToDefaults();
};
