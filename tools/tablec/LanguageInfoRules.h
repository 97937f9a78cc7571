#pragma once
// The info table: rows 0-81 at least, in order, every text filled in both languages, and the design
// rules of each use of a row:
//   ticket packs 0-4    more tickets in each bigger pack, at a better rate for its store price;
//   wheel items 0-5, 7  an amount above 0 and a chance the draw can pay (a whole number of 1/1000);
//   skin prizes 0-45    a chance the draw can pay, rarer for a dearer skin, the same within a price;
//   scene skins 0-7     extra balls growing with the price, 0 for the free skin 0;
//   ball skins 0-37     a ticket bonus growing with the price, 0 for the free skin 0;
//   gifts 0-81          at least one lottery chance each, unlocked at crazy levels that rise from
//                       gift to gift within levels 1-255.
#include <array>
#include <vector>

#include "game/data/P_LanguageInfoData.h"
#include "tools/tablec/RuleReport.h"
#include "tools/tablec/TsvTable.h"

class LanguageInfoRules {
public:
    static constexpr int kGifts = 82;
    static constexpr int kTicketPacks = 5;
    static constexpr int kBallSkins = 38;
    static constexpr int kSceneSkins = 8;
    static constexpr int kSkinPrizes = kBallSkins + kSceneSkins;
    static constexpr int kCrazyLevels = 255;
    // The store prices the five ticket packs are listed at, in cents.
    static constexpr std::array<int, kTicketPacks> kTicketPackCents = {99, 199, 499, 999, 1999};

    // What a skin is worth, to order bonuses and odds by: its ticket price, or for the skins sold only
    // in the store (scene skins 6 and 7, the two ball packages) a value above every ticket price,
    // ordered by their store prices. The free skins 0 are worth 0.
    static int BallSkinValue(int ball);
    static int SceneSkinValue(int scene);

    static void Check(const std::vector<P_LanguageInfoData>& rows, const TsvTable& source, RuleReport& report);
};
