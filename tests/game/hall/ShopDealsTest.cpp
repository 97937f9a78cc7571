/*
 * Pins the arithmetic of the lottery wheel and the rules by which tickets, lottery tickets and
 * adverts turn into prizes and skins. The draw tests feed hand-made odds to LotteryDraw's static
 * functions; the Deals tests put GameDate's static totals into a known state, call ShopDeals, and
 * read the same totals back. Those totals carry over from one call to the next inside a test, so
 * later expectations build on what earlier calls spent or unlocked. Where a test calls
 * GameDate::init() midway, it stands for a restart: the values expected after it must have been
 * stored, not just held in memory.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/prefs/Prefs.h"
#include "game/foundation/GameDate.h"
#include "game/hall/LotteryDraw.h"
#include "game/hall/ShopDeals.h"
#include "tests/game/native/EconomyFixture.h"

namespace vt::testing {
namespace {

using Deals = EconomyFixture;
using Result = ShopDeals::Result;

// saveChange takes a difference, not a total, hence the subtraction: with 500 tickets held,
// setTickets(2000) saves +1500. A failed ASSERT_TRUE leaves this helper but not its caller, which
// runs on with the old total.
void setTickets(int tickets) { ASSERT_TRUE(GameDate::saveChange(ProfileChange{"set", "", tickets - GameDate::totalTickets})); }

// ---------------------------------------------------------------- the lottery's draw

TEST(LotteryDrawTest, EverySectorGetsItsShareOfTheWholeRangeOfValues) {
    // Each row sums to 1, so its range is about a million values. The second row has a sector with
    // no odds at all, the third one of 0.0005, which must still get about 500 values.
    const LotteryDraw::Odds cases[] = {
        {0.2f, 0.2f, 0.1f, 0.12f, 0.08f, 0.03f, 0.02f, 0.25f},
        {0.1f, 0.2f, 0.05f, 0.2f, 0.1f, 0.2f, 0.0f, 0.15f},
        {0.0005f, 0.3f, 0.2f, 0.2f, 0.1f, 0.0995f, 0.05f, 0.05f},
    };
    for (const LotteryDraw::Odds& odds : cases) {
        std::array<long long, LotteryDraw::kSectors> counts{};
        const long long n = LotteryDraw::range(odds);
        double sum = 0.0;
        for (const float p : odds) sum += p;
        // The slack of one covers odds such as 0.2f, which a float can't hold exactly, and the
        // rounding to a whole range.
        ASSERT_NEAR(static_cast<double>(n), sum * 1e6, 1.0);
        // Walks through the whole range instead of sampling it, so the counts are exact and the
        // test can't fail by chance. The sector indexes the array unchecked and so has to lie in 0
        // to 7.
        for (long long r = 0; r < n; ++r) ++counts[static_cast<std::size_t>(LotteryDraw::sectorFor(odds, r))];
        for (int k = 0; k < LotteryDraw::kSectors; ++k) {
            EXPECT_NEAR(static_cast<double>(counts[k]), static_cast<double>(odds[k]) * 1e6, 1.0) << "sector " << k;
        }
    }
}

TEST(LotteryDrawTest, ADrawOfFourHundredThousandthsFallsInTheFourthSectorAndTooSmallOddsPaySectorZero) {
    // Running sums times a million end the first four sectors at 100000, 300000, 350000 and
    // 550000, so 400000 falls in index 3.
    const LotteryDraw::Odds odds = {0.1f, 0.2f, 0.05f, 0.2f, 0.1f, 0.2f, 0.0f, 0.15f};
    EXPECT_EQ(LotteryDraw::sectorFor(odds, 400000), 3);
    // A sector's upper end is exclusive: 349999 is the last value of sector 2 and 350000 the first
    // of sector 3.
    EXPECT_EQ(LotteryDraw::sectorFor(odds, 349999), 2);
    EXPECT_EQ(LotteryDraw::sectorFor(odds, 350000), 3);
    // 0.0000004 of a million is 0.4 of a value, which leaves an empty range. Get must then answer
    // sector 0 without drawing from it.
    const LotteryDraw::Odds tiny = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0000004f};
    EXPECT_EQ(LotteryDraw::range(tiny), 0);
    EXPECT_EQ(LotteryDraw::Get(tiny), 0);
}

TEST(LotteryDrawTest, LabelsShowEachSectorsShareOfTheSum) {
    const LotteryDraw::Odds odds = {0.2f, 0.2f, 0.1f, 0.5f, 0.2f, 0.2f, 0.0005f, 0.0995f};  // sum 1.5
    // 0.2 / 1.5 is 13.333 percent, cut to two decimals; sector 6 has 0.0005 / 1.5, or 0.033
    // percent. The labels divide by the real sum, so odds need not add up to 1.
    EXPECT_EQ(LotteryDraw::percentText(odds, 0), "13.33%");
    EXPECT_EQ(LotteryDraw::percentText(odds, 3), "33.33%");
    EXPECT_EQ(LotteryDraw::percentText(odds, 6), "0.03%");
    const LotteryDraw::Odds whole = {0.5f, 0.25f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // Whole percentages carry no decimals.
    EXPECT_EQ(LotteryDraw::percentText(whole, 0), "50%");
    EXPECT_EQ(LotteryDraw::percentText(whole, 1), "25%");
    EXPECT_EQ(LotteryDraw::percentText(whole, 4), "0%");
    // With all odds zero the sum is zero too, and the label has to be "0%" rather than the result
    // of a division by it.
    EXPECT_EQ(LotteryDraw::percentText(LotteryDraw::Odds{}, 2), "0%");
}

TEST(LotteryDrawTest, TargetAnglesStayInTheirSectorAndAnglesNormalise) {
    for (int k = 0; k < LotteryDraw::kSectors; ++k) {
        // The angle is random, so this samples it; both ends of the sector count as inside.
        for (int i = 0; i < 50; ++i) {
            const float a = LotteryDraw::targetAngleRandom(k);
            EXPECT_GE(a, LotteryDraw::kAngles[k].from);
            EXPECT_LE(a, LotteryDraw::kAngles[k].to);
        }
    }
    // -1065 plus three full turns is 15. The result lies in 0 up to but not including 360, which
    // is why 360 itself becomes 0.
    EXPECT_FLOAT_EQ(LotteryDraw::normalised(-1080.0f + 15.0f), 15.0f);
    EXPECT_FLOAT_EQ(LotteryDraw::normalised(-20.0f), 340.0f);
    EXPECT_FLOAT_EQ(LotteryDraw::normalised(725.0f), 5.0f);
    EXPECT_FLOAT_EQ(LotteryDraw::normalised(360.0f), 0.0f);
}

TEST_F(Deals, TheChosenSkinsSectorHasNoOddsWhileItIsOwned) {
    // A fresh player's choice is ball 0, owned from the first start.
    EXPECT_EQ(LotteryDraw::odds(GameDate::LotteryChoosedIndex)[LotteryDraw::kSkinSector], 0.0f);
    EXPECT_GT(LotteryDraw::odds(5)[LotteryDraw::kSkinSector], 0.0f);
    // Choices from 38 on stand for scenes: 38 + 3 is scene 3, still locked.
    EXPECT_GT(LotteryDraw::odds(38 + 3)[LotteryDraw::kSkinSector], 0.0f);
    EXPECT_EQ(LotteryDraw::odds(38 + 0)[LotteryDraw::kSkinSector], 0.0f) << "scene 0 is owned too";
}

TEST_F(Deals, ASpinSpendsItsTicketAndPaysItsPrizeTogether) {
    // The fourth field adds lottery tickets: three, one for each of the spins that succeed below.
    ASSERT_TRUE(GameDate::saveChange(ProfileChange{"set", "", 0, 3}));
    GameDate::saveLotteryChoosedItemIndex(9);
    EXPECT_EQ(ShopDeals::playLottery(1), Result::Done);
    EXPECT_EQ(GameDate::totalTickets, ShopDeals::lotteryAmount(1));
    EXPECT_EQ(ShopDeals::playLottery(4), Result::Done);
    EXPECT_EQ(GameDate::hintCount, ShopDeals::lotteryAmount(4));
    // The skin sector pays the chosen item, here ball 9, so the choice has to be saved before this
    // spin.
    EXPECT_EQ(ShopDeals::playLottery(LotteryDraw::kSkinSector), Result::Done);
    EXPECT_FALSE(GameDate::ballLock[9]);
    EXPECT_EQ(GameDate::totalLottery, 0);
    EXPECT_EQ(LotteryDraw::odds(9)[LotteryDraw::kSkinSector], 0.0f) << "a won skin is not drawn again";
    EXPECT_EQ(ShopDeals::playLottery(1), Result::Failed) << "no ticket, no spin";
    GameDate::init();
    EXPECT_EQ(GameDate::totalLottery, 0);
    EXPECT_FALSE(GameDate::ballLock[9]);
}

// Every sector but the skin's pays its row's amount into one total: hints, lottery tickets (spins to
// come) or tickets; the spin's own lottery ticket is spent either way.
TEST_F(Deals, EachSectorPaysItsAmountIntoItsOwnTotal) {
    enum class Moves { Tickets, Hints, Lottery };
    const struct {
        int sector;
        Moves moves;
    } cases[] = {{0, Moves::Hints},   {1, Moves::Tickets}, {2, Moves::Lottery}, {3, Moves::Tickets},
                 {4, Moves::Hints},   {5, Moves::Tickets}, {7, Moves::Tickets}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sector);
        // One lottery ticket per pass pays for that pass's spin. The totals are read after this
        // grant, so the differences below show the spin alone.
        ASSERT_TRUE(GameDate::saveChange(ProfileChange{"set", "", 0, 1}));
        const int amount = ShopDeals::lotteryAmount(c.sector);
        ASSERT_GT(amount, 0);
        const int tickets = GameDate::totalTickets, hints = GameDate::hintCount, lottery = GameDate::totalLottery;
        ASSERT_EQ(ShopDeals::playLottery(c.sector), Result::Done);
        EXPECT_EQ(GameDate::totalTickets - tickets, c.moves == Moves::Tickets ? amount : 0);
        EXPECT_EQ(GameDate::hintCount - hints, c.moves == Moves::Hints ? amount : 0);
        // Sector 2 pays into the very total the spin is taken from, so its net change is the
        // amount less one; for the others it is -1.
        EXPECT_EQ(GameDate::totalLottery - lottery, (c.moves == Moves::Lottery ? amount : 0) - 1);
    }
    // What was paid is what is stored.
    const int tickets = GameDate::totalTickets, hints = GameDate::hintCount, lottery = GameDate::totalLottery;
    GameDate::init();
    EXPECT_EQ(GameDate::totalTickets, tickets);
    EXPECT_EQ(GameDate::hintCount, hints);
    EXPECT_EQ(GameDate::totalLottery, lottery);
}

// ---------------------------------------------------------------- the shop

TEST_F(Deals, TheUpgradeAtEachLevelAndAtTheTop) {
    struct Step {
        int level, tickets;
        Result result;
        int levelAfter, ticketsAfter;
    };
    // By the tickets before and after, the four steps cost 5000, 20000, 35000 and 50000. One
    // ticket short changes nothing, and the top level refuses without taking any.
    const Step steps[] = {
        {0, 5000, Result::Done, 1, 0},         {0, 4999, Result::TooFewTickets, 0, 4999},
        {1, 20000, Result::Done, 2, 0},        {2, 40000, Result::Done, 3, 5000},
        {3, 50000, Result::Done, 4, 0},        {4, 99999, Result::AlreadyOwned, 4, 99999},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("level " + std::to_string(s.level) + " with " + std::to_string(s.tickets));
        ASSERT_TRUE(GameDate::saveChange(ProfileChange{"set", "", s.tickets - GameDate::totalTickets}));
        // Sets the level outright, so no row leans on the one before: the second row needs level 0
        // again after the first has reached 1.
        GameDate::saveBallCountLevel(s.level);
        EXPECT_EQ(ShopDeals::upgradeBallCount(), s.result);
        EXPECT_EQ(GameDate::BallCountLevel, s.levelAfter);
        EXPECT_EQ(GameDate::totalTickets, s.ticketsAfter);
        GameDate::init();
        EXPECT_EQ(GameDate::BallCountLevel, s.levelAfter);
        EXPECT_EQ(GameDate::totalTickets, s.ticketsAfter);
    }
}

TEST_F(Deals, ASkinIsBoughtOnceForItsPriceWithTheExactPriceLeavingZero) {
    // Exactly what balls 3 and 10 cost together. Any refusal in between that took a ticket would
    // leave too few for ball 10.
    setTickets(500 + 1000);
    EXPECT_EQ(ShopDeals::buyBall(3), Result::Done);
    EXPECT_EQ(ShopDeals::buyBall(3), Result::AlreadyOwned);
    EXPECT_EQ(ShopDeals::buyBall(0), Result::AlreadyOwned);
    EXPECT_EQ(ShopDeals::buyScene(1), Result::TooFewTickets);
    EXPECT_EQ(ShopDeals::buyBall(10), Result::Done);
    EXPECT_EQ(GameDate::totalTickets, 0);
    // The total is 0 here, yet the answer is Failed and not TooFewTickets: an item tickets can't
    // buy is refused as such, whatever the player holds.
    EXPECT_EQ(ShopDeals::buyBall(26), Result::Failed) << "package balls come only in their package";
    EXPECT_EQ(ShopDeals::buyScene(6), Result::Failed) << "scene 6 is sold in the store";
    setTickets(2000);
    EXPECT_EQ(ShopDeals::buyScene(1), Result::Done);
    EXPECT_FALSE(GameDate::sceneLock[1]);
    EXPECT_EQ(GameDate::totalTickets, 0);
}

TEST_F(Deals, AdvertsCountPerItemAndTheLastOneUnlocks) {
    // Ball 1 needs 3 adverts; scene 1 needs 10; each keeps its own count, also across restarts.
    EXPECT_EQ(ShopDeals::advertForBall(1), Result::Counted);
    EXPECT_EQ(ShopDeals::advertForScene(1), Result::Counted);
    EXPECT_EQ(ShopDeals::advertForBall(1), Result::Counted);
    // The restart falls between the second and third advert, so the third unlocks the ball only if
    // the count was stored.
    GameDate::init();
    EXPECT_EQ(GameDate::readWatchAdsCountHasDoneCurrentBall(1), 2);
    EXPECT_EQ(GameDate::readWatchAdsCountHasDoneCurrentScene(1), 1);
    EXPECT_TRUE(GameDate::ballLock[1]);
    EXPECT_EQ(ShopDeals::advertForBall(1), Result::Done);
    EXPECT_FALSE(GameDate::ballLock[1]);
    // A package takes 40 adverts: 39 are counted and the next one unlocks it.
    for (int i = 0; i < 39; ++i) ASSERT_EQ(ShopDeals::advertForPackage(1), Result::Counted);
    EXPECT_EQ(ShopDeals::advertForPackage(1), Result::Done);
    EXPECT_TRUE(GameDate::ownsBallPackage(1));
    EXPECT_FALSE(GameDate::ownsBallPackage(0));
    EXPECT_EQ(GameDate::totalTickets, 0) << "a package unlocked by adverts brings no tickets";
}

}  // namespace
}  // namespace vt::testing
