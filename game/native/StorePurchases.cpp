#include "game/native/StorePurchases.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RunReport.h"
#include "game/foundation/EconomyLedger.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/PurchaseDataItem.h"
#include "game/native/StoreProducts.h"

using vt::Log;

namespace {

enum class Kind { Tickets, BallPackage, Scene, Lottery, RemoveAds };

struct Product {
    std::string_view suffix;
    Kind kind;
    // For scenes this is the slot in GameDate::sceneLock, so scene_0 is 6 and scene_1 is 7.
    // Lottery and Remove Ads do not use it.
    int index;  // ticket pack, ball package or scene skin
    // Points at the GameDate string that copyPrices overwrites.
    std::string* price;
};

// The eleven products, in the store's order.
const Product kProducts[] = {
    {"ticketsitem_0", Kind::Tickets, 0, &GameDate::tickets0},
    {"ticketsitem_1", Kind::Tickets, 1, &GameDate::tickets1},
    {"ticketsitem_2", Kind::Tickets, 2, &GameDate::tickets2},
    {"ticketsitem_3", Kind::Tickets, 3, &GameDate::tickets3},
    {"ticketsitem_4", Kind::Tickets, 4, &GameDate::tickets4},
    {"ballpackage_0", Kind::BallPackage, 0, &GameDate::ballPackage0Price},
    {"ballpackage_1", Kind::BallPackage, 1, &GameDate::ballPackage1Price},
    {"scene_0", Kind::Scene, 6, &GameDate::scenePackage7Price},
    {"scene_1", Kind::Scene, 7, &GameDate::scenePackage8Price},
    {"removeads", Kind::RemoveAds, 0, &GameDate::removeAdsPrice},
    {"lottery", Kind::Lottery, 0, &GameDate::lotteryPrice},
};

// The whole id is looked up, never a part of it.
const Product* find(std::string_view id) {
    if (!id.starts_with(StoreProducts::kPrefix)) return nullptr;
    // What follows the prefix must match a suffix completely: "zelkor_tobbinax_scene_01" leaves
    // "scene_01", which finds nothing.
    const std::string_view suffix = id.substr(StoreProducts::kPrefix.size());
    for (const Product& p : kProducts) {
        if (p.suffix == suffix) return &p;
    }
    return nullptr;
}

// A payload as it may appear in a log line: short, and only printable ASCII.
std::string shown(std::string_view text) {
    constexpr std::size_t kLongest = 80;
    std::string out;
    // Bytes from 0x80 up fail this test whether char is signed or not, and line breaks become "?",
    // so a payload cannot start a log line of its own.
    for (const char c : text.substr(0, kLongest)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > kLongest) out += "...";
    return out;
}

// Answers -1 when the manager, its table or the row is missing, which keeps a count of 0 distinct
// from "unknown".
int packTickets(int pack) {
    const auto* center = PrototypeManagerCenter::instance;
    if (!center || !center->_pLanguageInfoManager) return -1;
    const auto* row = center->_pLanguageInfoManager->GetItemByKey(pack);
    return row ? row->GetBuyItemTickets() : -1;
}

}  // namespace

std::optional<StorePurchases::Payload> StorePurchases::split(std::string_view payload) {
    const std::size_t plus = payload.find('+');
    if (plus == std::string_view::npos) return std::nullopt;
    // Both parts are views into the payload, which must outlive them. "a+b+c" gives "a" and "b+c";
    // either part may be empty.
    return Payload{payload.substr(0, plus), payload.substr(plus + 1)};
}

std::optional<ProfileChange> StorePurchases::changeFor(std::string_view productId, std::string_view order) {
    const Product* p = find(productId);
    if (!p) return std::nullopt;
    ProfileChange change;
    change.reason = std::string(productId);
    change.order = std::string(order);
    switch (p->kind) {
        case Kind::Tickets: {
            const int tickets = packTickets(p->index);
            if (tickets < 0) {
                Log::errorf("Store: no ticket count for pack %d in the info table; %s not granted", p->index,
                            change.reason.c_str());
                return std::nullopt;
            }
            change.tickets = tickets;
            change.removeAds = p->index > 0;
            break;
        }
        case Kind::BallPackage:
            // A package is bought once: a second order for one already owned (a double tap, a store
            // that sold it again) is marked and acknowledged, and pays nothing again.
            if (!GameDate::ownsBallPackage(p->index)) {
                change.tickets = kBallPackageTickets;
                change.balls = GameDate::packageBalls(p->index);
            }
            change.removeAds = true;
            break;
        case Kind::Scene:
            change.scenes = {p->index};
            break;
        case Kind::Lottery:
            change.lottery = kLotteryTickets;
            break;
        case Kind::RemoveAds:
            change.removeAds = true;
            break;
    }
    return change;
}

bool StorePurchases::grant(std::string_view productId, std::string_view order) {
    const std::optional<ProfileChange> change = changeFor(productId, order);
    if (!change) {
        Log::errorf("Store: \"%s\" is no product of this game; order \"%s\" ignored", shown(productId).c_str(),
                    shown(order).c_str());
        return false;
    }
    if (GameDate::checkOrderSuccess(order)) {
        // Granted before (perhaps the app was killed before the store heard of it): told again, so
        // the store stops reporting it. A bad id (logged) is never acknowledged.
        if (GameDate::isValidOrderId(order)) GameDate::internalAcknowledgePurchase(order);
        return false;
    }
    if (!GameDate::saveChange(*change)) {
        // Nothing is marked or acknowledged: the store's next report of the order (at the next start
        // or restore) grants it then.
        Log::errorf("Store: order \"%s\" of %s could not be stored; not granted now", shown(order).c_str(),
                    change->reason.c_str());
        return false;
    }
    // Only now that the grant and its mark are kept for good does the store hear of it.
    GameDate::internalAcknowledgePurchase(order);
    if (change->removeAds) {
        GameDate::internalHideAdmob();
        if (find(productId)->kind == Kind::RemoveAds) GameDate::internalHideAdmobNative();
    }
    Log::infof("---------  Purchase granted: %s (%s)  ------", change->reason.c_str(), shown(order).c_str());
    vt::RunReport::append("purchases", {{"product", change->reason}, {"order", EconomyLedger::text(order)}});
    GameDate::internalShowDialoge("Purchase Success!");
    return true;
}

bool StorePurchases::restorable(const PurchaseDataItem& record) {
    const Product* p = find(record.itemID);
    if (!p) {
        Log::errorf("Restore: \"%s\" is no product of this game; record of order \"%s\" skipped",
                    shown(record.itemID).c_str(), shown(record.orderID).c_str());
        return false;
    }
    if (!GameDate::isValidOrderId(record.orderID)) {
        Log::errorf("Restore: bad order id \"%s\" for %s; skipped", shown(record.orderID).c_str(),
                    shown(record.itemID).c_str());
        return false;
    }
    if (GameDate::checkOrderSuccess(record.orderID)) {
        GameDate::internalAcknowledgePurchase(record.orderID);
        return false;
    }
    // An order not yet marked is granted: what is owned already is not paid again (the grant leaves
    // it out), but the order is marked and acknowledged, so the store stops reporting it.
    return true;
}

int StorePurchases::restoreAll() {
    int granted = 0;
    // Grants do not touch the list, but copy it anyway: a record is never skipped or seen twice.
    const std::vector<PurchaseDataItem> records = GameDate::purchaseDataList;
    for (const PurchaseDataItem& record : records) {
        // Each record is tested just before its own grant rather than in advance, so the test sees
        // what earlier grants in this pass changed. A grant that fails to save is not counted, and
        // the loop goes on.
        if (restorable(record) && grant(record.itemID, record.orderID)) ++granted;
    }
    return granted;
}

std::string* StorePurchases::priceField(std::string_view productId) {
    const Product* p = find(productId);
    return p ? p->price : nullptr;
}

void StorePurchases::copyPrices() {
    for (const ShopItemData& record : GameDate::shopItemDataList) {
        // A record for an unknown product has no field and is passed over.
        if (std::string* field = priceField(record.itemID)) *field = record.itemPrice;
    }
}
