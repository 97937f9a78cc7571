/*
 * Builds the reward of a watched advert as a single ProfileChange and saves it. The pay method
 * picks a branch by the request's kind; a branch that stores something starts from changeOf, adds
 * its reward and ends in store, whose save result becomes the outcome. Bad items or amounts return
 * Failed before any save. The request's state is not looked at here, so the caller has to settle
 * first whether it may still be paid.
 */
#include "game/native/AdvertRewards.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/host/HostNumbers.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/ProfileChange.h"

namespace {

using Outcome = AdvertRewards::Outcome;

constexpr int kTicketBalls = 26;  // balls 26-37 come only in the packages

// The request's id travels inside the change, so the reward and the record of which advert paid it
// are saved together.
ProfileChange changeOf(const AdvertRequest& request, std::string reason) {
    ProfileChange change;
    change.reason = std::move(reason);
    change.advert = request.id;
    change.advertFor = AdvertRequests::describe(request);
    return change;
}

// A failed save wins over `unlocks`: the caller hears Unlocked only for an unlock that was stored.
Outcome store(const ProfileChange& change, bool unlocks) {
    if (!GameDate::saveChange(change)) return Outcome::Failed;
    return unlocks ? Outcome::Unlocked : Outcome::Paid;
}

Outcome forBall(const AdvertRequest& request) {
    const int index = request.item;
    // Also catches the default item of -1, which as a std::size_t index below would land far
    // outside the arrays.
    if (index < 0 || index >= kTicketBalls) return Outcome::Failed;
    ProfileChange change = changeOf(request, "advert for ball skin " + std::to_string(index));
    // The stored count plus this advert. With a need of 3, a stored 2 gives 3 and unlocks; a
    // stored 1 gives 2 and is only Paid.
    const int count = GameDate::readWatchAdsCountHasDoneCurrentBall(index) + 1;
    change.ballAdvertCount = std::pair{index, count};
    const bool unlocks = count >= GameDate::ballAdsCountNeed[static_cast<std::size_t>(index)];
    // A ball already owned is left out of the change, yet the advert is counted and the outcome is
    // still Unlocked.
    if (unlocks && GameDate::ballLock[static_cast<std::size_t>(index)]) change.balls = {index};
    return store(change, unlocks);
}

Outcome forScene(const AdvertRequest& request) {
    const int index = request.item;
    if (index < 0 || index >= GameDate::sceneSkinCount) return Outcome::Failed;
    ProfileChange change = changeOf(request, "advert for scene skin " + std::to_string(index));
    const int count = GameDate::readWatchAdsCountHasDoneCurrentScene(index) + 1;
    change.sceneAdvertCount = std::pair{index, count};
    const bool unlocks = count >= GameDate::sceneAdsCountNeed[static_cast<std::size_t>(index)];
    if (unlocks && GameDate::sceneLock[static_cast<std::size_t>(index)]) change.scenes = {index};
    return store(change, unlocks);
}

Outcome forPackage(const AdvertRequest& request) {
    const int package = request.item;
    if (package != 0 && package != 1) return Outcome::Failed;
    // Packages keep their advert counts in ball slots 26 and 27. forBall refuses indexes from 26
    // up, so the two never count into the same slot.
    const int item = AdvertRewards::kPackageAdvertItem + package;
    ProfileChange change = changeOf(request, "advert for ball package " + std::to_string(package));
    const int count = GameDate::readWatchAdsCountHasDoneCurrentBall(item) + 1;
    change.ballAdvertCount = std::pair{item, count};
    const bool unlocks = count >= GameDate::ballAdsCountNeed[static_cast<std::size_t>(item)];
    if (unlocks) {
        // One unlock opens the whole package, skipping balls the player already has.
        for (const int ball : GameDate::packageBalls(package)) {
            if (GameDate::ballLock[static_cast<std::size_t>(ball)]) change.balls.push_back(ball);
        }
    }
    return store(change, unlocks);
}

Outcome forTickets(const AdvertRequest& request, std::string_view hostTickets) {
    const std::optional<int> amount = vt::HostNumbers::parseInt(hostTickets);
    // The last test keeps the total within int without overflowing itself: at 2147483600 tickets,
    // 47 more are accepted and 48 refused.
    if (!amount || *amount <= 0 || *amount > std::numeric_limits<int>::max() - GameDate::totalTickets) {
        vt::Log::errorf("Advert %lld: reward \"%s\" is no ticket amount; nothing paid", request.id,
                        vt::Log::printable(hostTickets, 40).c_str());
        return Outcome::Failed;
    }
    ProfileChange change = changeOf(request, "advert tickets");
    change.tickets = *amount;
    return store(change, false);
}

}  // namespace

Outcome AdvertRewards::pay(const AdvertRequest& request, std::string_view hostTickets) {
    switch (request.kind) {
        case AdvertKind::Tickets: return forTickets(request, hostTickets);
        case AdvertKind::BallSkin: return forBall(request);
        case AdvertKind::SceneSkin: return forScene(request);
        case AdvertKind::Package: return forPackage(request);
        case AdvertKind::Lottery: {
            ProfileChange change = changeOf(request, "advert lottery tickets");
            change.lottery = kAdvertLottery;
            return store(change, false);
        }
        case AdvertKind::Double: {
            // A request that carries no tickets ends as Nothing, without a save.
            if (request.tickets <= 0) return Outcome::Nothing;
            ProfileChange change = changeOf(request, "reward doubled");
            change.tickets = request.tickets;
            return store(change, false);
        }
        case AdvertKind::Hint: {
            ProfileChange change = changeOf(request, "bridge hint for an advert");
            change.hints = 1;
            return store(change, false);
        }
        case AdvertKind::Revive: return Outcome::Nothing;
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return Outcome::Failed;
}
