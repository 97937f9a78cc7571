#pragma once
// The store's products as the game grants them: what each one gives, its price field, the grant
// made once per order (stored with the order's mark in one transaction), the restore pass over the
// purchases the store reports as owned, and the copy of reported prices.
#include <optional>
#include <string>
#include <string_view>

#include "game/foundation/ProfileChange.h"

struct PurchaseDataItem;

class StorePurchases {
public:
    StorePurchases() = delete;

    // Tickets that come with either ball package.
    static constexpr int kBallPackageTickets = 5000;
    // Lottery tickets of one "lottery" purchase.
    static constexpr int kLotteryTickets = 30;

    struct Payload {
        std::string_view product;
        std::string_view rest;  // the order id, or the price text
    };
    // "product+rest", split at the first "+"; nothing without one.
    static std::optional<Payload> split(std::string_view payload);

    // The change one purchase of `product` makes (its order marked with it), or nothing for a text
    // that is not exactly one of the eleven ids, or whose table row is missing.
    static std::optional<ProfileChange> changeFor(std::string_view product, std::string_view order);

    // Grants `product` for `order` once: nothing for an unknown product, a bad or used order, or a
    // change the store could not write. An owned ball package pays nothing again. Once the grant
    // has committed (or when the order was granted before) the order is acknowledged to the store;
    // never before. Then hides the adverts it removes and shows "Purchase Success!". Answers
    // whether it granted.
    static bool grant(std::string_view product, std::string_view order);

    // Whether the restore pass grants this record: a known product whose order is valid and not yet
    // marked (a marked one is acknowledged again instead).
    static bool restorable(const PurchaseDataItem& record);
    // The restore pass over GameDate::purchaseDataList in arrival order; answers the grants made. A
    // bad record is logged and skipped; it never stops the pass.
    static int restoreAll();

    // The price field of a product, or none.
    static std::string* priceField(std::string_view product);
    // Every reported price of GameDate::shopItemDataList into its field, in order (a later report
    // of one product wins).
    static void copyPrices();
};
