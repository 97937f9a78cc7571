// Feeds arbitrary host answers to the game's receiver: every callback name of AndroidManager and
// IOSIAPMgr with any text (malformed, empty, huge, not UTF-8) and any pending advert flags. Any
// crash, hang, leak or sanitizer report is a fault, and so is a bad answer that changes anything the
// player owns: only a well-formed purchase of a new order, or a sane advert amount the player was
// promised, may change the profile (the best scores aside, which a leaderboard answer may raise).
//
// Input: records of [callback byte][flag byte][length, 2 bytes little-endian][text].
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "engine/host/HostNumbers.h"
#include "engine/host/NativeHost.h"
#include "engine/host/RecordingHost.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/data/ResourceManagerCenter.h"
#include "game/foundation/GameDate.h"
#include "game/native/AdvertRequests.h"
#include "game/native/AndroidManager.h"
#include "game/native/IOSIAPMgr.h"
#include "game/native/StoreProducts.h"
#include "game/native/StorePurchases.h"

namespace {

constexpr std::string_view kCallbacks[] = {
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
    "currentDeviceSize",
    "noSuchCallback",
    "IOSToU",
    "ShowProductList",
    "ProvideContent",
    "BuyProcuctSucessCallBack",
    "BuyProcuctFailedCallBack",
};
constexpr std::size_t kCallbackCount = sizeof kCallbacks / sizeof kCallbacks[0];

struct World {
    vt::Engine engine;
    AndroidManager* receiver = nullptr;
    IOSIAPMgr* ios = nullptr;
};

World& world() {
    static World* w = [] {
        auto* made = new World;
        vt::Log::setDebugEnabled(false);
        if (const char* assets = std::getenv("VANTREL_ASSETS")) vt::Resources::setAssetsDir(assets);
        vt::NativeHost::install(made->engine, std::make_unique<vt::RecordingHost>(vt::RuntimePlatform::Android));
        made->engine.registerScene("s", [made](vt::SceneBuild& b) {
            b.step([made] {
                vt::GameObject::create("DataManager")->addComponent<ResourceManagerCenter>();
                made->receiver = vt::GameObject::create("AndroidManager")->addComponent<AndroidManager>();
                made->ios = vt::GameObject::create("IOSIAPMgr")->addComponent<IOSIAPMgr>();
            });
        });
        made->engine.loadSceneNow("s");
        return made;
    }();
    return *w;
}

// The profile as the player owns it: every stored line but the best scores.
std::string owned() {
    std::string out;
    for (const vt::PrefsEntry& e : vt::Prefs::entries()) {
        if (e.key.starts_with("Vantrel_bestScore")) continue;
        out += e.key;
        out += '=';
        out += std::to_string(e.kind == vt::PrefsKind::Int ? e.intValue : static_cast<double>(e.floatValue));
        out += '\n';
    }
    return out;
}

// Whether this answer may change what the player owns.
bool mayGrant(std::string_view method, std::string_view text) {
    if (method == "didBuyItemResultSuccess") {
        const auto payload = StorePurchases::split(text);
        return payload && StoreProducts::isProduct(payload->product) && GameDate::isValidOrderId(payload->rest) &&
               vt::Prefs::GetInt(payload->rest, 0) == 0;
    }
    if (method == "receiveVedioAdsSuccess") {
        // Only a request of this run that is not paid yet may be paid.
        for (const AdvertRequest& r : AdvertRequests::all()) {
            if (r.state != AdvertRequest::State::Paid) return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    // A fresh install: an empty store is what the fresh-install values read from.
    vt::Prefs::DeleteAll();
    GameDate::resetToDefaults();
    AdvertRequests::reset();
    vt::RunReport::clear();
    std::size_t at = 0;
    while (at + 4 <= size) {
        const std::string_view method = kCallbacks[data[at] % kCallbackCount];
        const std::uint8_t flags = data[at + 1];
        std::size_t length = static_cast<std::size_t>(data[at + 2]) | (static_cast<std::size_t>(data[at + 3]) << 8);
        at += 4;
        length = std::min(length, size - at);
        const std::string_view text(reinterpret_cast<const char*>(data + at), length);
        at += length;

        // Videos asked for before this answer, which it may pay (or name wrongly).
        if (flags & 2) AdvertRequests::ask({.kind = AdvertKind::Tickets, .showFailure = (flags & 1) != 0});
        if (flags & 4) AdvertRequests::ask({.kind = AdvertKind::Double, .round = 1, .tickets = 10});
        if (flags & 8) AdvertRequests::ask({.kind = AdvertKind::BallSkin, .item = flags % 26});
        if (flags & 16) AdvertRequests::ask({.kind = AdvertKind::Package, .item = flags & 1});
        if (flags & 32) AdvertRequests::ask({.kind = AdvertKind::Lottery});
        vt::Application::setPlatform((flags & 64) ? vt::RuntimePlatform::IPhone : vt::RuntimePlatform::Android);

        const std::string before = owned();
        const bool allowed = mayGrant(method, text);
        if (method.starts_with("IOS") || method.starts_with("ShowProduct") || method.starts_with("Provide") ||
            method.starts_with("BuyProcuct")) {
            w.ios->OnMessage(method, text);
        } else {
            w.receiver->OnMessage(method, text);
        }
        if (!allowed && owned() != before) __builtin_trap();
        // Memory always shows what is stored.
        if (GameDate::totalTickets != vt::Prefs::GetInt("Vantrel_totalTickets", 0)) __builtin_trap();
        if (GameDate::totalLottery != vt::Prefs::GetInt("Vantrel_totalLottery", 0)) __builtin_trap();
    }
    // The restore pass over whatever records arrived never grants a bad one.
    const std::string beforeRestore = owned();
    bool anyGood = false;
    for (const PurchaseDataItem& r : GameDate::purchaseDataList) anyGood = anyGood || StorePurchases::restorable(r);
    StorePurchases::restoreAll();
    if (!anyGood && owned() != beforeRestore) __builtin_trap();
    GameDate::shopItemDataList.clear();
    GameDate::purchaseDataList.clear();
    w.ios->productInfo.clear();
    vt::Log::clearErrors();
    return 0;
}
