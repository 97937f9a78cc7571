/*
 * Turns each purchase, upgrade, advert payout and lottery spin into one change to the profile and
 * reports the outcome as a Result. Ticket deals check ownership and balance against GameDate, fill
 * a ProfileChange and hand it to GameDate::saveChange, so cost and goods are stored together.
 * Advert deals go through AdvertRewards::pay instead, and its outcome is translated. Nothing here
 * touches a window; callers act on the Result.
 */
#include "game/hall/ShopDeals.h"

#include <string>

#include "engine/core/Log.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/ProfileChange.h"
#include "game/native/AdvertRewards.h"

namespace {

using Result = ShopDeals::Result;

constexpr int kTicketBalls = 26;   // balls 26-37 come only in the packages
constexpr int kTicketScenes = 6;   // scenes 6 and 7 are sold in the store

Result store(const ProfileChange& change) { return GameDate::saveChange(change) ? Result::Done : Result::Failed; }

// Ownership is tested before the balance, so an owned skin reports AlreadyOwned even when the
// player is short of tickets. A balance equal to the price is enough: 500 tickets at a price of
// 500 leave 0.
Result buy(bool locked, int price, ProfileChange change) {
    if (!locked) return Result::AlreadyOwned;
    if (GameDate::totalTickets < price) return Result::TooFewTickets;
    change.tickets = -price;
    return store(change);
}

}  // namespace

Result ShopDeals::buyBall(int index) {
    // Must come before the casts below: a negative index cast to size_t would become a huge array
    // position.
    if (index < 0 || index >= kTicketBalls) return Result::Failed;
    ProfileChange change;
    change.reason = "ball skin " + std::to_string(index);
    change.balls = {index};
    return buy(GameDate::ballLock[static_cast<std::size_t>(index)], GameDate::ballSkinPrice[static_cast<std::size_t>(index)],
               change);
}

Result ShopDeals::buyScene(int index) {
    if (index < 0 || index >= kTicketScenes) return Result::Failed;
    ProfileChange change;
    change.reason = "scene skin " + std::to_string(index);
    change.scenes = {index};
    return buy(GameDate::sceneLock[static_cast<std::size_t>(index)],
               GameDate::sceneSkinPrice[static_cast<std::size_t>(index)], change);
}

Result ShopDeals::upgradeBallCount() {
    const int level = GameDate::BallCountLevel;
    if (level >= GameDate::maxBallCountLevel) return Result::AlreadyOwned;
    // The table is indexed by the level being reached: going from level 2 to 3 costs entry 3. The
    // check above keeps level + 1 within maxBallCountLevel.
    const int cost = GameDate::BallCountLevelUpgradeNeed[static_cast<std::size_t>(level + 1)];
    if (GameDate::totalTickets < cost) return Result::TooFewTickets;
    ProfileChange change;
    change.reason = "ball count level " + std::to_string(level + 1);
    change.tickets = -cost;
    change.ballCountLevel = level + 1;
    return store(change);
}

namespace {

// An advert deal made outside any request (the same change a watched video's answer stores).
Result advertDeal(AdvertKind kind, int item) {
    const AdvertRequest request{.kind = kind, .item = item};
    switch (AdvertRewards::pay(request, {})) {
        case AdvertRewards::Outcome::Unlocked: return Result::Done;
        // Lottery tickets are complete once paid, while a skin or package that is paid but not
        // unlocked has only moved its advert count.
        case AdvertRewards::Outcome::Paid: return kind == AdvertKind::Lottery ? Result::Done : Result::Counted;
        case AdvertRewards::Outcome::Nothing: return Result::AlreadyOwned;
        case AdvertRewards::Outcome::Failed: break;
    }
    return Result::Failed;
}

}  // namespace

Result ShopDeals::advertForBall(int index) { return advertDeal(AdvertKind::BallSkin, index); }

Result ShopDeals::advertForScene(int index) { return advertDeal(AdvertKind::SceneSkin, index); }

Result ShopDeals::advertForPackage(int package) { return advertDeal(AdvertKind::Package, package); }

int ShopDeals::lotteryAmount(int sector) {
    const auto* center = PrototypeManagerCenter::instance;
    const auto* row = center && center->_pLanguageInfoManager ? center->_pLanguageInfoManager->GetItemByKey(sector) : nullptr;
    // A missing table or row, or a negative amount, gives 0, so a prize can't take anything away.
    return row ? std::max(0, row->GetChoujiangItemRewardCount()) : 0;
}

Result ShopDeals::playLottery(int sector) {
    if (GameDate::totalLottery <= 0 || sector < 0 || sector >= LotteryDraw::kSectors) return Result::Failed;
    ProfileChange change;
    change.reason = "lottery sector " + std::to_string(sector);
    change.lottery = -1;
    const int amount = lotteryAmount(sector);
    switch (sector) {
        case 0:
        case 4: change.hints = amount; break;
        // Kept apart from change.lottery, which already holds the -1 for this spin.
        case 2: change.lotteryPrize = amount; break;
        case LotteryDraw::kSkinSector: {
            // One index covers both skin lists, balls first: a value equal to ballSkinCount is
            // scene 0.
            const int prize = GameDate::LotteryChoosedIndex;
            if (prize < GameDate::ballSkinCount) {
                if (GameDate::ballLock[static_cast<std::size_t>(prize)]) change.balls = {prize};
            } else if (GameDate::sceneLock[static_cast<std::size_t>(prize - GameDate::ballSkinCount)]) {
                change.scenes = {prize - GameDate::ballSkinCount};
            }
            break;
        }
        default: change.tickets = amount; break;
    }
    return store(change);
}

Result ShopDeals::advertForLottery() { return advertDeal(AdvertKind::Lottery, -1); }
