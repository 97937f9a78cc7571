#pragma once
// Several changes of the profile that belong together, stored by GameDate::saveChange in one
// transaction: a kill at any moment leaves all of them or none.
//
// THE RULE FOR EVERY REWARD AND PURCHASE: a grant is one ProfileChange, stored in one transaction
// together with what makes it unique, so that no kill can pay it twice or lose it:
//   - a store order: `order` (its mark); the order is acknowledged to the store only after the
//     change committed, and an order already marked grants nothing;
//   - a rewarded video: `advert`, the id of the request that asked (AdvertRequests), paid for what
//     that request asked for and never for the window open when the answer came;
//   - a gift: its collected mark or ready flag (`giftCollected`, `canGetFreeTickets`, `playCount`);
//   - a round: its results (`round`: best score, play count, levels) with its tickets.
// Never pay a reward by two writes (a save of the tickets and then a save of the mark): add the
// mark to the change instead.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ProfileChange {
    // Why, for the run's ledger ("ball skin 3", "zelkor_tobbinax_ticketsitem_0", "lottery prize").
    std::string reason;
    // The store order this change grants, marked in the same transaction ("" for none).
    std::string order;

    // Added to the totals; negative spends. A change that would take a total below 0 or past the
    // largest int is refused whole.
    int tickets = 0;
    int lottery = 0;
    int hints = 0;
    // Lottery tickets won back in the same change as `lottery` spent them: stored together, entered
    // in the ledger apart, so the spend and the prize both show.
    int lotteryPrize = 0;

    std::vector<int> balls;   // ball skins unlocked
    std::vector<int> scenes;  // scene skins unlocked
    bool removeAds = false;
    // The player has rated the app (the rate dialog's reward goes with it).
    bool rateApp = false;
    std::optional<int> ballCountLevel;
    // Adverts watched toward an item: {index, new count} (ball items 0..27, scene skins 0..7).
    std::optional<std::pair<int, int>> ballAdvertCount;
    std::optional<std::pair<int, int>> sceneAdvertCount;

    // The rewarded-video request this change pays (0 for none) and what it asked for ("lottery",
    // "ball skin 3"): shown with every ledger entry of the change.
    long long advert = 0;
    std::string advertFor;

    // Gifts: a level chooser gift's collected mark, the hall's timed gift's ready flag, the in-game
    // gift's round count (set back to 0 when it pays).
    std::optional<int> giftCollected;
    std::optional<bool> canGetFreeTickets;
    std::optional<int> playCount;  // kept at most 10

    // A round's results, kept with its tickets.
    struct Round {
        std::optional<int> bestScore;            // classic lane
        std::optional<int> bestScoreChallenge;   // crazy levels
        std::optional<int> bestScoreSpeedball;   // timed lane rounds
        std::optional<int> crazyLevelFinished;   // 0-based, its finish flag falls
        std::optional<int> crazyLevelUnlocked;   // 0-based, its lock opens (cut to 254)
        std::optional<int> helixLevelFinished;   // 1-based
        std::optional<int> helixModeCurrentLevel;  // 1-based, kept at most 100
    };
    Round round;
};
