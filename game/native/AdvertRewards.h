#pragma once
// What a watched rewarded video pays, by what its request asked for: each one ProfileChange stored
// in one transaction that names the request (ProfileChange::advert). The shop's own advert deals
// (ShopDeals) are these same changes.
#include <string_view>

#include "game/native/AdvertRequests.h"

class AdvertRewards {
public:
    AdvertRewards() = delete;

    enum class Outcome {
        Paid,      // stored (for a skin or package: counted, still short of its unlock)
        Unlocked,  // stored, and the advert unlocked its skin or package
        Nothing,   // nothing to store (the free continue, a round already doubled)
        Failed,    // refused or not stored (logged); the request stays unpaid
    };

    // `hostTickets`: the amount the host's answer carried (the free tickets pay it).
    static Outcome pay(const AdvertRequest& request, std::string_view hostTickets);

    static constexpr int kAdvertLottery = 2;
    static constexpr int kPackageAdvertItem = 26;
};
