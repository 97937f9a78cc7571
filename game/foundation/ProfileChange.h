#pragma once
// Several changes of the profile that belong together (a purchase's tickets, unlocks and the mark of
// its order; a skin bought with tickets; a lottery prize with its spent ticket), stored by
// GameDate::saveChange in one transaction: a kill at any moment leaves all of them or none.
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
};
