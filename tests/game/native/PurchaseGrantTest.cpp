/*
 * Feeds store callbacks into the game as a method name and a payload, then checks what the profile
 * holds and which calls reach the host and the windows. Purchases arrive in two ways: the purchase
 * callback grants at once, while restored records are gathered first and worked through by
 * StorePurchases::restoreAll. Both ways respect the same order marks, so an order paid by one is
 * not paid again by the other. The totals in GameDate are compared with the ledger and the
 * orders_granted list of the run report. The last test covers prices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/PurchaseDataItem.h"
#include "game/native/StorePurchases.h"
#include "tests/game/native/EconomyFixture.h"

namespace vt::testing {
namespace {

using PurchaseGrant = EconomyFixture;

// What one first order of a product must change. The numbers in balls and scenes are indices into
// GameDate::ballLock and GameDate::sceneLock, where false means unlocked.
struct ProductCase {
    const char* product;
    int tickets, lottery;
    std::vector<int> balls, scenes;
    bool removesAds;
};

// Each row starts from an empty profile in the test below, so the rows do not depend on their
// order. The ticket packs take their amounts from the fixture; pack 0 is the one pack that leaves
// the adverts on.
std::vector<ProductCase> productCases() {
    return {
        {"zelkor_tobbinax_ticketsitem_0", EconomyFixture::tickets(0), 0, {}, {}, false},
        {"zelkor_tobbinax_ticketsitem_1", EconomyFixture::tickets(1), 0, {}, {}, true},
        {"zelkor_tobbinax_ticketsitem_2", EconomyFixture::tickets(2), 0, {}, {}, true},
        {"zelkor_tobbinax_ticketsitem_3", EconomyFixture::tickets(3), 0, {}, {}, true},
        {"zelkor_tobbinax_ticketsitem_4", EconomyFixture::tickets(4), 0, {}, {}, true},
        {"zelkor_tobbinax_ballpackage_0", 5000, 0, {26, 27, 28, 29, 30, 31}, {}, true},
        {"zelkor_tobbinax_ballpackage_1", 5000, 0, {32, 33, 34, 35, 36, 37}, {}, true},
        {"zelkor_tobbinax_scene_0", 0, 0, {}, {6}, false},
        {"zelkor_tobbinax_scene_1", 0, 0, {}, {7}, false},
        {"zelkor_tobbinax_lottery", 0, 30, {}, {}, false},
        {"zelkor_tobbinax_removeads", 0, 0, {}, {}, true},
    };
}

TEST_F(PurchaseGrant, EachProductGrantsItsTableRowOncePerOrderAndAgainForANewOrder) {
    for (const ProductCase& c : productCases()) {
        SCOPED_TRACE(c.product);
        // Stored values go first, then the report and the values in memory, and init comes last
        // because it reads the stored profile. In another order the tickets or order marks of the
        // row before could leak into this one.
        Prefs::DeleteAll();
        RunReport::clear();
        GameDate::resetToDefaults();
        GameDate::init();
        // The same order twice, then a new one: three answers, of which two carry a different
        // order.
        for (const char* order : {"GPA.1", "GPA.1", "GPA.2"}) {
            answer("didBuyItemResultSuccess", std::string(c.product) + "+" + order);
        }
        // A new order of the same product grants again, but a ball package is owned after its first:
        // a second order for it is marked and pays nothing again.
        const int orders = std::string_view(c.product).find("ballpackage") != std::string_view::npos ? 1 : 2;
        EXPECT_EQ(GameDate::totalTickets, c.tickets * orders);
        // The plain factor 2 also suits the ball packages, since their lottery count is 0. For the
        // lottery product it gives 30 * 2 = 60, where 90 would mean that the repeated order was
        // paid.
        EXPECT_EQ(GameDate::totalLottery, c.lottery * 2);
        for (const int ball : c.balls) EXPECT_FALSE(GameDate::ballLock[ball]) << ball;
        for (const int scene : c.scenes) EXPECT_FALSE(GameDate::sceneLock[scene]) << scene;
        // Compared in both directions, so a product that should leave the adverts on fails here if
        // it removes them.
        EXPECT_EQ(GameDate::whetherRemoveAds, c.removesAds);
        // What memory shows is what a restart reads.
        GameDate::init();
        // These values now come from storage, so a grant that changed memory alone would fail
        // here.
        EXPECT_EQ(GameDate::totalTickets, c.tickets * orders);
        EXPECT_EQ(GameDate::whetherRemoveAds, c.removesAds);
        EXPECT_TRUE(GameDate::checkOrderSuccess("GPA.1"));
        EXPECT_TRUE(GameDate::checkOrderSuccess("GPA.2"));
        // The list holds each order once, in order of arrival. For a ball package GPA.2 is listed
        // as well, although it paid no tickets.
        EXPECT_EQ(report("orders_granted"), (nlohmann::json{"GPA.1", "GPA.2"}));
    }
}

TEST_F(PurchaseGrant, AGrantShowsSuccessHidesTheAdvertsItRemovesAndUpdatesTheHall) {
    NativeCallbackTargets::registerHall(&hall);
    NativeCallbackTargets::registerModeScreen(&screen);
    // Drops the calls recorded so far, so that the counts below start with order o1.
    host->clear();
    answer("didBuyItemResultSuccess", "zelkor_tobbinax_ticketsitem_0+o1");
    EXPECT_EQ(host->callsNamed("internalShowDialoge"), std::vector<HostCall>{HostCall::android("internalShowDialoge", "Purchase Success!")});
    EXPECT_TRUE(host->callsNamed("internalHideAdmob").empty()) << "the smallest pack keeps the adverts";
    // Both shop pages are refreshed whatever was bought, even for tickets alone.
    EXPECT_EQ(hall.calls, (std::vector<std::string>{"RefreshShopBall", "RefreshShopScene"}));

    // The windows that started a purchase are told when it arrives.
    hall.calls.clear();
    // Each flag stands for a window that is waiting for its purchase, and adds one call after the
    // two refreshes. Without the flag the hall hears of the refreshes only, as with o1 above.
    hall.unlockPackage = true;
    hall.buyScene = true;
    hall.buyLottery = true;
    answer("didBuyItemResultSuccess", "zelkor_tobbinax_ballpackage_0+o2");
    answer("didBuyItemResultSuccess", "zelkor_tobbinax_scene_1+o3");
    answer("didBuyItemResultSuccess", "zelkor_tobbinax_lottery+o4");
    EXPECT_EQ(hall.calls, (std::vector<std::string>{"RefreshShopBall", "RefreshShopScene", "BallPackage_BuySuccess",
                                                    "RefreshShopBall", "RefreshShopScene", "BuyDialoge_BuyScenePackage",
                                                    "RefreshShopBall", "RefreshShopScene", "BuyLottery_BuyNormal"}));
    // Counted over o1 to o4: the package is the one product among them that removes adverts.
    EXPECT_EQ(host->callsNamed("internalHideAdmob").size(), 1u);

    // Remove Ads: the banner and the native advert go; the screen that sold it is told if it did.
    host->clear();
    answer("didBuyItemResultSuccess", "zelkor_tobbinax_removeads+o5");
    // The package bought as o2 has removed the adverts already, yet a new Remove Ads order hides
    // them again.
    EXPECT_EQ(host->callsNamed("internalHideAdmob").size(), 1u);
    EXPECT_EQ(host->callsNamed("internalHideAdmobNative").size(), 1u);
    EXPECT_TRUE(screen.calls.empty());
    screen.buyRemoveAds = true;
    // It needs a fresh order id: o5 is marked by now, and a repeated order does not reach the
    // screen.
    answer("didBuyItemResultSuccess", "zelkor_tobbinax_removeads+o6");
    EXPECT_EQ(screen.calls, std::vector<std::string>{"RemoveAds"});

    // A repeated order shows nothing and touches no window; it is only acknowledged again.
    host->clear();
    hall.calls.clear();
    answer("didBuyItemResultSuccess", "zelkor_tobbinax_ticketsitem_0+o1");
    // Compares the full list of calls, so any dialogue or hiding of adverts would show up beside
    // the acknowledgement.
    EXPECT_EQ(host->calls(), std::vector<HostCall>{HostCall::android("internalAcknowledgePurchase", "o1")});
    EXPECT_TRUE(hall.calls.empty());
}

TEST_F(PurchaseGrant, ABadPayloadChangesNothingThePlayerOwns) {
    // A dump of the whole stored profile, so a stray key written for a refused payload is noticed
    // as well as a changed total.
    const std::string before = Prefs::dumpText();
    // The length 27 in the entry with the zero byte is needed: 23 characters of product name, the
    // zero byte and "+o6". Without it the string would end at the zero byte and test a missing
    // order instead. The last entry splits into an empty product and an order of 99999 plus signs.
    const std::vector<std::string> bad = {
        "",
        "zelkor_tobbinax_ticketsitem_0",                 // no order
        "zelkor_tobbinax_ticketsitem_0+",                // empty order
        "zelkor_tobbinax_ticketsitem_0+Vantrel_totalTickets",  // an order in the profile's own keys
        "test+o1",
        "XXXXXXXXXXXXXXXXticketsitem_4+o2",
        "zelkor_tobbinax_ticketsitem_4x+o3",
        "zelkor_tobbinax_+o4",
        "+o5",
        std::string("zelkor_tobbinax_lottery\0+o6", 27),
        "\xff\xfe+\x80",
        std::string(100000, '+'),
    };
    for (const std::string& payload : bad) answer("didBuyItemResultSuccess", payload);
    EXPECT_EQ(Prefs::dumpText(), before);
    EXPECT_EQ(GameDate::totalTickets, 0);
    EXPECT_TRUE(report("orders_granted").empty());
    EXPECT_TRUE(host->callsNamed("internalShowDialoge").empty());
}

// The payload splits at its first "+": an order id may itself hold one.
TEST_F(PurchaseGrant, TheOrderIsEverythingAfterTheFirstPlus) {
    // Splits into "zelkor_tobbinax_lottery" and "GPA.7+b". A split at the last plus would look for
    // a product named "zelkor_tobbinax_lottery+GPA.7" and grant nothing.
    answer("didBuyItemResultSuccess", "zelkor_tobbinax_lottery+GPA.7+b");
    EXPECT_EQ(GameDate::totalLottery, 30);
    EXPECT_TRUE(GameDate::checkOrderSuccess("GPA.7+b"));
    // The mark belongs to the whole id, so a shorter id that begins the same way still counts as
    // new.
    EXPECT_FALSE(GameDate::checkOrderSuccess("GPA.7"));
}

TEST_F(PurchaseGrant, TheLedgerMatchesTheProfile) {
    // The ledger holds changes, not totals, so its sum has to be added to the starting amount.
    const int start = GameDate::totalTickets;
    answer("didBuyItemResultSuccess", "zelkor_tobbinax_ticketsitem_2+a");
    answer("didBuyItemResultSuccess", "zelkor_tobbinax_ballpackage_1+b");
    answer("didBuyItemResultSuccess", "zelkor_tobbinax_ballpackage_1+b");
    answer("didBuyItemResultSuccess", "zelkor_tobbinax_lottery+c");
    // This call takes the new total, whereas ProfileChange below takes the difference, here -1000.
    // Both have to reach the ledger as a difference.
    GameDate::saveToTalTicketsFor(GameDate::totalTickets - 700, "ball skin 9");
    ProfileChange spend;
    spend.reason = "ball skin 12";
    spend.tickets = -1000;
    spend.balls = {12};
    ASSERT_TRUE(GameDate::saveChange(spend));
    EXPECT_EQ(start + ledgerSum("Vantrel_totalTickets"), GameDate::totalTickets);
    EXPECT_EQ(ledgerSum("Vantrel_totalLottery"), GameDate::totalLottery);
    // Holds because the profile starts with no tickets: tickets(2) + 5000 - 1700, the package
    // being paid once although order b came twice.
    EXPECT_EQ(GameDate::totalTickets, tickets(2) + 5000 - 700 - 1000);
    // Every grant is in the ledger with its order; spending has none.
    for (const auto& e : report("ledger")) {
        if (e.at("reason") == "ball skin 9" || e.at("reason") == "ball skin 12") {
            EXPECT_FALSE(e.contains("order"));
        } else {
            EXPECT_TRUE(e.contains("order")) << e.dump();
        }
    }
    EXPECT_EQ(report("orders_granted"), (nlohmann::json{"a", "b", "c"}));
}

// ---------------------------------------------------------------- restore

struct RestoreFixture : EconomyFixture {
    // Plays one full restore: the store reports its records, then the pass works through them. A
    // PurchaseDataItem lists the order first and the product second, while the payload has them
    // the other way round.
    void restore(const std::vector<PurchaseDataItem>& records) {
        // Starts from an empty list, so that a second call in the same test passes on just its own
        // records.
        GameDate::purchaseDataList.clear();
        for (const PurchaseDataItem& r : records) {
            answer("didRestorePurchaseDataResultSuccess", r.itemID + "+" + r.orderID);
        }
        StorePurchases::restoreAll();
    }
};

TEST_F(RestoreFixture, OnlyTheElevenProductsAreRestoredAndABadRecordNeverStopsThePass) {
    // The valid record stands last, so it is reached only if the two refused ones do not end the
    // pass.
    restore({{"o1", "test"}, {"o2", "XXXXXXXXXXXXXXXXticketsitem_4"}, {"o3", "zelkor_tobbinax_ticketsitem_0"}});
    EXPECT_EQ(GameDate::totalTickets, tickets(0));
    // In braces, nlohmann::json makes this a list with one entry, to match the list in the report.
    EXPECT_EQ(report("orders_granted"), nlohmann::json{"o3"});
    // A refused record must leave no mark, since a marked order is taken as granted.
    EXPECT_FALSE(GameDate::checkOrderSuccess("o1"));
    EXPECT_FALSE(GameDate::checkOrderSuccess("o2"));
}

TEST_F(RestoreFixture, APackageIsOwnedOnlyWithAllSixBalls) {
    // A lottery prize unlocked ball 26 alone.
    GameDate::saveBallLock(26);
    // One unlocked ball of the six must not count as the package, or the restore below would take
    // it as owned and pay nothing.
    EXPECT_FALSE(GameDate::ownsBallPackage(0));
    restore({{"o1", "zelkor_tobbinax_ballpackage_0"}});
    // The tickets are paid in full even though one ball was unlocked before.
    EXPECT_EQ(GameDate::totalTickets, 5000);
    for (int ball = 26; ball <= 31; ++ball) EXPECT_FALSE(GameDate::ballLock[ball]) << ball;
    EXPECT_TRUE(GameDate::ownsBallPackage(0));
    EXPECT_TRUE(GameDate::whetherRemoveAds);
    // The ledger shows what changed: five balls, not the one the prize had unlocked.
    std::vector<std::string> unlocked;
    for (const auto& e : report("ledger")) {
        if (e.at("key").get<std::string>().starts_with("Vantrel_ballLock")) unlocked.push_back(e.at("key"));
    }
    EXPECT_EQ(unlocked, (std::vector<std::string>{"Vantrel_ballLock27", "Vantrel_ballLock28", "Vantrel_ballLock29",
                                                  "Vantrel_ballLock30", "Vantrel_ballLock31"}));
}

TEST_F(RestoreFixture, EveryOwnedPurchaseIsRestoredOnceAndASecondPassGrantsNothing) {
    // Eight records but seven orders, because t3 is there twice. The packages come before Remove
    // Ads, so the adverts are already off when its record is reached.
    const std::vector<PurchaseDataItem> owned = {
        {"p0", "zelkor_tobbinax_ballpackage_0"}, {"p1", "zelkor_tobbinax_ballpackage_1"},
        {"s0", "zelkor_tobbinax_scene_0"},       {"s1", "zelkor_tobbinax_scene_1"},
        {"ra", "zelkor_tobbinax_removeads"},     {"t3", "zelkor_tobbinax_ticketsitem_3"},
        {"t3", "zelkor_tobbinax_ticketsitem_3"}, {"lo", "zelkor_tobbinax_lottery"},
    };
    restore(owned);
    const int ticketsAfter = GameDate::totalTickets;
    // Tickets come from the two packages and one pack; a second payment of t3 would add tickets(3)
    // once more.
    EXPECT_EQ(ticketsAfter, 5000 + 5000 + tickets(3));
    EXPECT_EQ(GameDate::totalLottery, 30);
    EXPECT_FALSE(GameDate::sceneLock[6]);
    EXPECT_FALSE(GameDate::sceneLock[7]);
    // Remove Ads came with a package already: its own record pays nothing more, but its order is
    // marked and acknowledged, so the store stops restoring it.
    EXPECT_EQ(report("orders_granted"), (nlohmann::json{"p0", "p1", "s0", "s1", "ra", "t3", "lo"}));
    // One dialogue for each newly marked order, including the Remove Ads one that changes nothing.
    EXPECT_EQ(host->callsNamed("internalShowDialoge").size(), 7u);
    EXPECT_EQ(host->callsNamed("internalAcknowledgePurchase").size(), 8u) << "the second t3 record too";

    // The next hall start, or the next boot, works through the same list and grants nothing.
    host->clear();
    // Three repeats in a row: the same list again, the profile read back from storage, and the
    // same records reported anew. The marks have to hold in memory and in storage.
    StorePurchases::restoreAll();
    GameDate::init();
    restore(owned);
    EXPECT_EQ(GameDate::totalTickets, ticketsAfter);
    EXPECT_EQ(report("orders_granted").size(), 7u);
    EXPECT_TRUE(host->callsNamed("internalShowDialoge").empty());
}

TEST_F(RestoreFixture, AConsumableGrantedByThePurchaseCallbackIsSkipped) {
    answer("didBuyItemResultSuccess", "zelkor_tobbinax_ticketsitem_1+t1");
    // Order t1 was paid by the callback above, so the total must stay at tickets(1) and not reach
    // twice that. The second record becomes "zelkor_tobbinax_lottery+", a payload with nothing
    // after the plus.
    restore({{"t1", "zelkor_tobbinax_ticketsitem_1"}, {"", "zelkor_tobbinax_lottery"}});
    EXPECT_EQ(GameDate::totalTickets, tickets(1));
    EXPECT_EQ(GameDate::totalLottery, 0) << "an empty order id is a bad record";
}

// ---------------------------------------------------------------- prices

TEST_F(PurchaseGrant, PricesAreRecordedAndCopiedALaterReportWinning) {
    answer("didRefreshGoogleShopItemInfoSuccess", "zelkor_tobbinax_scene_1+$1.99");
    answer("didRefreshGoogleShopItemInfoSuccess", "zelkor_tobbinax_other+$5");
    // Without a plus there is no price to split off, so this report is not recorded and the list
    // below has three entries, not four.
    answer("didRefreshGoogleShopItemInfoSuccess", "no price");
    answer("didRefreshGoogleShopItemInfoSuccess", "zelkor_tobbinax_ticketsitem_4+1,99 €");
    EXPECT_EQ(GameDate::scenePackage8Price, "$1.99");
    // The price is kept as the store wrote it, with its comma and currency sign, and is not read
    // as a number.
    EXPECT_EQ(GameDate::tickets4, "1,99 €");
    ASSERT_EQ(GameDate::shopItemDataList.size(), 3u) << "an unknown product's price is still recorded";
    GameDate::scenePackage8Price.clear();
    answer("didRefreshGoogleShopItemInfoSuccess", "zelkor_tobbinax_scene_1+$2.49");
    // Emptied after the report, so that the value checked at the end can come from the recorded
    // list alone and not from the callback.
    GameDate::scenePackage8Price.clear();
    // Two prices were reported for this product, $1.99 and then $2.49; the copy must yield the
    // second.
    StorePurchases::copyPrices();
    EXPECT_EQ(GameDate::scenePackage8Price, "$2.49");
}

}  // namespace
}  // namespace vt::testing
