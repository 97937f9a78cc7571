#pragma once
// What the shop, the lottery and the ticket shop do to the profile, each deal stored whole in one
// transaction (a kill leaves the deal done or not done, never half): skins bought with tickets or
// unlocked by adverts, the ball-count upgrade, a lottery spin with its prize, lottery tickets for an
// advert. The windows only show what these did.
#include "game/hall/LotteryDraw.h"
#include "game/native/AdvertRewards.h"

class ShopDeals {
public:
    ShopDeals() = delete;

    enum class Result {
        Done,          // stored
        AlreadyOwned,  // nothing to do (an owned skin, the top ball-count level)
        TooFewTickets,
        Counted,       // an advert counted toward an item that still needs more
        Failed,        // not a thing the shop sells, or the store could not write (logged)
    };

    // Ball skins 0-25 and scene skins 0-5 for their ticket price.
    static Result buyBall(int index);
    static Result buyScene(int index);
    // The next ball-count level for its cost, read once before anything changes.
    static Result upgradeBallCount();

    // One more watched advert toward ball skin 0-25, scene skin 0-7, or ball package 0-1: stored with
    // the unlock when it reaches the requirement. Done when it unlocked.
    static Result advertForBall(int index);
    static Result advertForScene(int index);
    static Result advertForPackage(int package);

    // A spin: one lottery ticket spent and the drawn sector's prize paid, together. `sector` is the
    // drawn one (LotteryDraw::Get). Failed without a ticket.
    static Result playLottery(int sector);
    // The prize amount of a sector's row ("X" + it on the wheel).
    static int lotteryAmount(int sector);
    // Lottery tickets for a watched advert.
    static constexpr int kAdvertLottery = AdvertRewards::kAdvertLottery;
    static Result advertForLottery();
};
