#include "game/native/AndroidManager.h"

#include <array>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/HostNumbers.h"
#include "engine/host/NativeHost.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/HostRequests.h"
#include "game/foundation/PurchaseDataItem.h"
#include "game/foundation/ShopItemData.h"
#include "game/native/AdvertRequests.h"
#include "game/native/HallCallbacks.h"
#include "game/native/ModeScreenCallbacks.h"
#include "game/native/NativeCallbackTargets.h"
#include "game/native/StorePurchases.h"

using vt::Log;

namespace {

// Keep this list in step with the chain in OnMessage. A name found only here is accepted but does
// nothing, and one found only there is refused as unknown. The array size must match too: a larger
// size would leave empty entries, which would accept an empty method name.
constexpr std::array<std::string_view, 14> kHostCallbacks = {
    "receiveAdsSuccess",
    "receiveAdsFailed",
    "receiveVedioAdsSuccess",
    "didVedioAdsClosed",
    "didPopLeaderBoardClassicSuccess",
    "didPopLeaderBoardChallengeSuccess",
    "didPopLeaderBoardBridgeSuccess",
    "disPoPLeaderBoardResult",
    "didAdsCacheReadyState",
    "didBuyItemResultSuccess",
    "didRefreshGoogleShopItemInfoSuccess",
    "didRestorePurchaseDataResultSuccess",
    "quitApp",
    "currentDeviceSize",
};

// Host texts are untrusted: a log line shows a short, printable form.
std::string shown(std::string_view text) {
    constexpr std::size_t kLongest = 80;
    std::string out;
    // Bytes outside printable ASCII, line breaks included, become '?', which keeps the text on one
    // log line. A character of several UTF-8 bytes gives several marks.
    for (const char c : text.substr(0, kLongest)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > kLongest) out += "...";
    return out;
}

// One leaderboard answer: the player's own score on the server, with "," grouping. An empty text or
// a negative score means the server has none; then the local best is uploaded if there is one.
void mergeBoard(std::string_view args, int board, int best, int (*saveBest)(int)) {
    std::string text;
    for (const char c : args) {
        // Commas are dropped wherever they stand: "1,250" becomes "1250".
        if (c != ',') text += c;
    }
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const bool negative = first != std::string::npos && text[first] == '-';
    // The sign is removed but remembered in `negative`, so the digits behind it are still checked:
    // "-5" counts as no score on the server, while a minus before unreadable text is refused.
    if (negative) text.erase(first, 1);
    // Blank text skips the parser and takes 0, so that it passes the check below and reaches the
    // upload branch.
    const std::optional<int> server =
        first == std::string::npos ? std::optional<int>(0) : vt::HostNumbers::parseInt(text);
    // A second minus, as in "--5", is refused here as well.
    if (!server || *server < 0) {
        Log::errorf("AndroidManager: leaderboard %d sent \"%s\", which is no score; ignored", board,
                    shown(args).c_str());
        return;
    }
    if (first == std::string::npos || negative) {
        // The server has no score of the player's yet.
        if (best > 0) GameDate::internalUpdateLeaderBoard(board, best);
        return;
    }
    // The higher score wins on both sides: server 900 against local 700 saves 900 here, server 700
    // against local 900 uploads 900. Equal scores take the upload branch.
    if (*server > best) {
        saveBest(*server);
    } else {
        GameDate::internalUpdateLeaderBoard(board, best);
    }
}

}  // namespace

bool AndroidManager::isHostCallback(std::string_view method) {
    // The match is exact, including case, so the names keep the spelling the host sends.
    for (const std::string_view known : kHostCallbacks) {
        if (known == method) return true;
    }
    return false;
}

void AndroidManager::Awake() {
    // A receiver made by a later visit to the boot replaces the one before, so the host's answers
    // reach exactly one.
    if (instance && instance != this) vt::GameObject::destroy(&instance->gameObject());
    // Set after the old receiver is given up; if that one's OnDestroy runs later, it finds another
    // instance here and leaves the pointer alone.
    instance = this;
    // On other platforms `currentActivity` is not touched.
    if (vt::Application::platform() == vt::RuntimePlatform::Android) currentActivity = &vt::NativeHost::current();
    gameObject().setName(std::string(kObjectName));
    // Only a root object is asked to outlive scene loads; a child stays tied to its parent.
    if (!gameObject().parent()) vt::GameObject::dontDestroyOnLoad(&gameObject());
}

void AndroidManager::OnDestroy() {
    // A replaced receiver must not clear the pointer of its successor.
    if (instance == this) instance = nullptr;
}

bool AndroidManager::OnMessage(std::string_view method, std::string_view text) {
    if (!isHostCallback(method)) {
        Log::warningf("AndroidManager: unknown host message %s(\"%s\") ignored", shown(method).c_str(),
                      shown(text).c_str());
        return true;
    }
    Log::debugf("AndroidManager <- %s(\"%s\")", shown(method).c_str(), shown(text).c_str());
    if (method == "receiveAdsSuccess") receiveAdsSuccess(text);
    else if (method == "receiveAdsFailed") receiveAdsFailed(text);
    else if (method == "receiveVedioAdsSuccess") receiveVedioAdsSuccess(text);
    else if (method == "didVedioAdsClosed") didVedioAdsClosed(text);
    else if (method == "didPopLeaderBoardClassicSuccess") didPopLeaderBoardClassicSuccess(text);
    else if (method == "didPopLeaderBoardChallengeSuccess") didPopLeaderBoardChallengeSuccess(text);
    else if (method == "didPopLeaderBoardBridgeSuccess") didPopLeaderBoardBridgeSuccess(text);
    else if (method == "disPoPLeaderBoardResult") disPoPLeaderBoardResult(text);
    else if (method == "didAdsCacheReadyState") didAdsCacheReadyState(text);
    else if (method == "didBuyItemResultSuccess") didBuyItemResultSuccess(text);
    else if (method == "didRefreshGoogleShopItemInfoSuccess") didRefreshGoogleShopItemInfoSuccess(text);
    else if (method == "didRestorePurchaseDataResultSuccess") didRestorePurchaseDataResultSuccess(text);
    else if (method == "quitApp") quitApp();
    else if (method == "currentDeviceSize") currentDeviceSize(text);
    return true;
}

// ---------------------------------------------------------------- adverts

// The interstitial's answer: it ends no rewarded video's request.
void AndroidManager::receiveAdsSuccess(std::string_view) {}

// A failure that names its video's request ends that request (and says so when the screen asked for
// it); every other request keeps waiting for its own answer.
void AndroidManager::receiveAdsFailed(std::string_view args) {
    HostRequests::answered(HostRequests::Kind::Video);
    AdvertRequests::failed(args);
}

// The reward pays the request it names, for what that request asked for, once (AdvertRequests).
void AndroidManager::receiveVedioAdsSuccess(std::string_view args) {
    HostRequests::answered(HostRequests::Kind::Video);
    AdvertRequests::rewarded(args);
}

// A close may reach us before the success of the same video: its request stays payable a while.
void AndroidManager::didVedioAdsClosed(std::string_view args) {
    HostRequests::answered(HostRequests::Kind::Video);
    AdvertRequests::closed(args);
}

void AndroidManager::didAdsCacheReadyState(std::string_view args) {
    // Text other than "0" or "1" keeps the previous state. The screen is told in each case, after
    // the flag is updated, so it can read the new value.
    if (args == "0") GameDate::whetherAdsCacheReady = false;
    if (args == "1") GameDate::whetherAdsCacheReady = true;
    if (ModeScreenCallbacks* screen = NativeCallbackTargets::modeScreen()) screen->CacheVedioAdsReady();
}

// ---------------------------------------------------------------- leaderboards

void AndroidManager::didPopLeaderBoardClassicSuccess(std::string_view args) {
    // The board number, local best and save function must belong to the same mode; mixing them
    // would store one mode's score as another's.
    mergeBoard(args, 0, GameDate::bestScore, GameDate::saveBestScore);
}

void AndroidManager::didPopLeaderBoardChallengeSuccess(std::string_view args) {
    mergeBoard(args, 1, GameDate::bestScoreChallenge, GameDate::saveBestScoreChallenge);
}

void AndroidManager::didPopLeaderBoardBridgeSuccess(std::string_view args) {
    mergeBoard(args, 2, GameDate::bestScoreRollerMode, GameDate::saveBestScoreRollerMode);
}

void AndroidManager::disPoPLeaderBoardResult(std::string_view args) { GameDate::internalShowDialoge(args); }

// ---------------------------------------------------------------- store

void AndroidManager::didBuyItemResultSuccess(std::string_view purchaseInfo) {
    HostRequests::answered(HostRequests::Kind::Purchase);
    const auto payload = StorePurchases::split(purchaseInfo);
    if (!payload) {
        Log::errorf("AndroidManager: purchase \"%s\" has no order id; ignored", shown(purchaseInfo).c_str());
        return;
    }
    if (!StorePurchases::grant(payload->product, payload->rest)) return;

    // The hall's windows follow every grant; the ones that started this purchase close or update.
    if (HallCallbacks* hall = NativeCallbackTargets::hall()) {
        hall->RefreshShopBall();
        hall->RefreshShopScene();
        const std::string_view product = payload->product;
        if (product.ends_with("ballpackage_0") || product.ends_with("ballpackage_1")) {
            if (hall->whetherUnlockBallPackage()) hall->BallPackage_BuySuccess();
        } else if (product.ends_with("scene_0") || product.ends_with("scene_1")) {
            if (hall->whetherBuyScene()) hall->BuyDialoge_BuyScenePackageCallBack();
        } else if (product.ends_with("lottery")) {
            if (hall->whetherBuyLottery()) hall->BuyLottery_BuyNormalBtnClickCallBack();
        }
    }
    if (payload->product.ends_with("removeads")) {
        if (ModeScreenCallbacks* screen = NativeCallbackTargets::modeScreen(); screen && screen->whetherBuyRemoveAds()) {
            screen->RemoveAdsBtnClickCallBack();
        }
    }
}

void AndroidManager::didRefreshGoogleShopItemInfoSuccess(std::string_view itemInfo) {
    const auto payload = StorePurchases::split(itemInfo);
    if (!payload) {
        Log::errorf("AndroidManager: price \"%s\" names no product; ignored", shown(itemInfo).c_str());
        return;
    }
    // Each message appends an entry, so a product reported twice is listed twice, while its price
    // field keeps just the latest text.
    GameDate::shopItemDataList.push_back(ShopItemData{std::string(payload->product), std::string(payload->rest)});
    // A null field means the product has no separate price text; the list entry is then the only
    // record.
    if (std::string* field = StorePurchases::priceField(payload->product)) *field = std::string(payload->rest);
}

// PurchaseDataItem takes the order id first and the product second, the reverse of the order in
// ShopItemData. Both are strings, so a swap would still compile.
void AndroidManager::didRestorePurchaseDataResultSuccess(std::string_view purchaseInfo) {
    const auto payload = StorePurchases::split(purchaseInfo);
    if (!payload) {
        Log::errorf("AndroidManager: restorable purchase \"%s\" has no order id; ignored", shown(purchaseInfo).c_str());
        return;
    }
    // Recorded only; the hall's restore pass grants what is not yet owned.
    GameDate::purchaseDataList.push_back(PurchaseDataItem{std::string(payload->rest), std::string(payload->product)});
}

// ---------------------------------------------------------------- device

void AndroidManager::currentDeviceSize(std::string_view size) {
    const std::optional<double> inches = vt::HostNumbers::parseDecimal(size);
    // A size that cannot be read counts as not small; one exactly at the limit counts as small.
    GameDate::smallPhone = inches && *inches <= kSmallPhoneInches;
}

void AndroidManager::quitApp() { vt::Application::quit(); }
