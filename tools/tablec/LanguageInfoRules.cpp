/*
 * Tests the records of the info table against the design rules and adds a fault for each break it
 * meets, so a single run can list many. One row serves several unrelated uses at once: row 3 holds
 * a ticket pack, a wheel item, a skin prize, two skin bonuses and a gift. Pids and captions are
 * checked first, for as many rows as there are; the later checks index rows directly and run only
 * when all 82 are present. The odds and bonus checks share one price order, given by the two value
 * functions.
 */
#include "tools/tablec/LanguageInfoRules.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Prices of the shop (ball skins 1-25 and scene skins 1-5 in tickets) and of the store-only items.
constexpr int kStoreOnly = 1000000;
constexpr int kScenePackCents = 199;    // scene skins 6 and 7, each
constexpr int kBallPackage0Cents = 299;  // balls 26-31
constexpr int kBallPackage1Cents = 499;  // balls 32-37

// A decimal such as 0.005 has no exact float form, so the scaled value is compared with a small
// tolerance: 0.005 comes to about 4.9999999 and passes, 0.0015 comes to 1.5 and fails. NaN fails
// too.
bool WholeThousandths(float p) {
    const double scaled = static_cast<double>(p) * 1000.0;
    return std::fabs(scaled - std::round(scaled)) < 1e-3;
}

// %g keeps six significant digits, so a float widened to double prints as 0.05, without its
// rounding tail.
std::string Show(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

// The limits must run upwards, as the first match wins. Ball 14 gives 1500, ball 26 gives 1000299
// and ball 32 gives 1000499.
int LanguageInfoRules::BallSkinValue(int ball) {
    if (ball == 0) return 0;
    if (ball <= 6) return 500;
    if (ball <= 13) return 1000;
    if (ball <= 15) return 1500;
    if (ball <= 17) return 2000;
    if (ball <= 21) return 2500;
    if (ball <= 25) return 3000;
    return kStoreOnly + (ball <= 31 ? kBallPackage0Cents : kBallPackage1Cents);
}

// Scenes below 6 index the price list directly, so the number must not be negative. Scenes 6 and 7
// both come to 1000199 and count as equally dear.
int LanguageInfoRules::SceneSkinValue(int scene) {
    static constexpr int prices[] = {0, 2000, 3000, 4000, 5000, 6000};
    return scene < 6 ? prices[scene] : kStoreOnly + kScenePackCents;
}

void LanguageInfoRules::Check(const std::vector<P_LanguageInfoData>& rows, const TsvTable& source, RuleReport& report) {
    if (static_cast<int>(rows.size()) < kGifts) {
        report.Error(0, std::to_string(rows.size()) + " rows; the game looks up rows 0 to " + std::to_string(kGifts - 1));
    }
    // Record i is taken to come from source row i. Past the end of the source the line is 0, which
    // the report prints without a line number.
    const auto lineOf = [&](std::size_t i) { return i < source.rows().size() ? source.rows()[i].line : 0; };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string row = "row " + std::to_string(i) + ": ";
        if (rows[i].GetPid() != static_cast<int>(i)) {
            report.Error(lineOf(i), "pid " + std::to_string(rows[i].GetPid()) + " in record " + std::to_string(i) +
                                        "; rows run from 0 in order");
        }
        if (rows[i].GetValueC().empty()) report.Error(lineOf(i), row + "no Chinese caption (valueC)");
        if (rows[i].GetValueE().empty()) report.Error(lineOf(i), row + "no English caption (valueE)");
    }
    if (static_cast<int>(rows.size()) < kGifts) return;

    for (int k = 0; k < kTicketPacks; ++k) {
        const int tickets = rows[k].GetBuyItemTickets();
        const std::string pack = "ticket pack " + std::to_string(k) + ": ";
        if (tickets <= 0) report.Error(lineOf(k), pack + "grants no tickets");
        if (k == 0) continue;
        const int smaller = rows[k - 1].GetBuyItemTickets();
        if (tickets <= smaller) report.Error(lineOf(k), pack + std::to_string(tickets) + " tickets, not more than pack " +
                                                         std::to_string(k - 1) + "'s " + std::to_string(smaller));
        // More tickets alone are not enough: 100 tickets for 99 cents and 200 for 199 give about
        // 1.010 and 1.005 a cent, so the second pack is refused. The factor 100 in the message
        // turns tickets a cent into tickets a dollar.
        const double rate = static_cast<double>(tickets) / kTicketPackCents[k];
        const double smallerRate = static_cast<double>(smaller) / kTicketPackCents[k - 1];
        if (rate <= smallerRate) {
            report.Error(lineOf(k), pack + Show(rate * 100) + " tickets a dollar, no better than pack " +
                                        std::to_string(k - 1) + "'s " + Show(smallerRate * 100));
        }
    }

    // Row 6 is left out, so this loop accepts whatever reward count and chance it holds.
    for (const int item : {0, 1, 2, 3, 4, 5, 7}) {
        const float p = rows[item].GetChoujiangItemPersent();
        const std::string wheel = "wheel item " + std::to_string(item) + ": ";
        if (rows[item].GetChoujiangItemRewardCount() <= 0) report.Error(lineOf(item), wheel + "pays nothing");
        if (p < 0.001f || p > 1.0f || !WholeThousandths(p)) {
            report.Error(lineOf(item), wheel + "chance " + Show(p) + " is not a whole number of 1/1000 from 0.001 to 1");
        }
    }

    // Prizes 0 to 37 are balls and 38 to 45 are scenes. Prize 40 is scene 2, worth 3000 like balls
    // 22 to 25, so those five need the same chance.
    const auto skinValue = [](int prize) {
        return prize < kBallSkins ? BallSkinValue(prize) : SceneSkinValue(prize - kBallSkins);
    };
    for (int a = 0; a < kSkinPrizes; ++a) {
        const float pa = rows[a].GetChoujiangItemPersentBallAndScene();
        if (pa < 0.001f || pa > 0.2f || !WholeThousandths(pa)) {
            report.Error(lineOf(a), "skin prize " + std::to_string(a) + ": chance " + Show(pa) +
                                        " is not a whole number of 1/1000 from 0.001 to 0.2");
        }
        for (int b = a + 1; b < kSkinPrizes; ++b) {
            const float pb = rows[b].GetChoujiangItemPersentBallAndScene();
            const int va = skinValue(a);
            const int vb = skinValue(b);
            // The floats are compared exactly, so prizes of one price must hold the identical
            // value. A tie between different prices is a fault as well: 0.05 for both ball 1 (500)
            // and ball 7 (1000) is refused.
            const bool sound = va < vb ? pa > pb : va > vb ? pa < pb : pa == pb;
            if (!sound) {
                report.Error(lineOf(a), "skin prize " + std::to_string(a) + " (chance " + Show(pa) + ") against " +
                                            std::to_string(b) + " (chance " + Show(pb) +
                                            "): a dearer skin is rarer, skins of one price equally rare");
            }
        }
    }

    // Looser than the odds rule: skins of different prices may share a bonus, and skins of one
    // price may differ.
    const auto checkBuffs = [&](int count, const std::function<int(int)>& value, const std::function<double(int)>& buff,
                                const char* what, double most) {
        for (int a = 0; a < count; ++a) {
            const std::string skin = std::string(what) + " " + std::to_string(a) + ": bonus " + Show(buff(a));
            if (a == 0 && buff(a) != 0.0) report.Error(lineOf(a), skin + "; the free skin gives none");
            if (a > 0 && (buff(a) <= 0.0 || buff(a) > most)) {
                report.Error(lineOf(a), skin + "; a bought skin gives above 0 and at most " + Show(most));
            }
            // Each ordered pair is visited, but only the cheaper skin of a pair can report, so no
            // pair is reported twice.
            for (int b = 0; b < count; ++b) {
                if (value(a) < value(b) && buff(a) > buff(b)) {
                    report.Error(lineOf(a), skin + " is above that of the dearer " + what + " " + std::to_string(b) + " (" +
                                                Show(buff(b)) + ")");
                }
            }
        }
    };
    checkBuffs(kSceneSkins, SceneSkinValue, [&](int k) { return rows[k].GetSceneBuff(); }, "scene skin", 5.0);
    checkBuffs(kBallSkins, BallSkinValue, [&](int k) { return rows[k].GetBallBuff(); }, "ball skin", 1.0);

    // Starting from 0 lets the first gift unlock at level 1.
    int previousLevel = 0;
    for (int gift = 0; gift < kGifts; ++gift) {
        const std::string g = "gift " + std::to_string(gift) + ": ";
        if (rows[gift].GetLotteryReward() <= 0) report.Error(lineOf(gift), g + "gives no lottery chance");
        const int level = rows[gift].GetLevelToActive();
        if (level < 1 || level > kCrazyLevels) {
            report.Error(lineOf(gift), g + "unlocks at crazy level " + std::to_string(level) + ", outside 1-255");
        } else if (level <= previousLevel) {
            report.Error(lineOf(gift), g + "unlocks at crazy level " + std::to_string(level) +
                                           ", not after the gift before it (" + std::to_string(previousLevel) + ")");
        }
        // Kept even when the level was refused, so a gift at 300 also puts a following gift at 20
        // out of order.
        previousLevel = level;
    }
}
