#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/host/SimulatedHost.h"
#include "game/foundation/GameDate.h"
#include "game/native/AdvertRequests.h"
#include "game/native/NativeHostSetup.h"
#include "game/native/StorePurchases.h"
#include "tests/game/native/EconomyFixture.h"

namespace vt::testing {
namespace {

// The simulated store turned hostile: answers twice, late, shuffled, dropped, and earlier orders
// again after a restart. The economy must stay exact.
class HostileHost : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        EconomyFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    SimulatedHost& boot(std::uint32_t seed) {
        EXPECT_TRUE(NativeHostSetup::install(engine, "sim:hostile", dir, false, seed));
        auto* sim = dynamic_cast<SimulatedHost*>(&NativeHost::current());
        EXPECT_NE(sim, nullptr);
        EXPECT_STREQ(sim->kind(), "sim:hostile");
        return *sim;
    }
    // What the store's orders should have granted, ticket for ticket.
    static int ticketsOf(const std::vector<SimulatedHost::OwnedPurchase>& orders) {
        int sum = 0;
        for (const auto& o : orders) {
            // (A package's change pays nothing once it is owned; its one order paid its tickets.)
            if (o.productId.find("ballpackage") != std::string::npos) {
                sum += StorePurchases::kBallPackageTickets;
            } else if (const auto change = StorePurchases::changeFor(o.productId, o.orderId)) {
                sum += change->tickets;
            }
        }
        return sum;
    }

    // The process id keeps test runs side by side out of each other's orders.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vantrel-hostile-" + std::to_string(getpid()));
};

TEST_F(HostileHost, EveryOrderIsGrantedOnceAcrossRestartsAndTheLedgerAddsUp) {
    const int start = GameDate::totalTickets;
    {
        SimulatedHost& sim = boot(7);
        for (int round = 0; round < 3; ++round) {
            for (const char* product : {"zelkor_tobbinax_ticketsitem_0", "zelkor_tobbinax_ticketsitem_3",
                                        "zelkor_tobbinax_lottery", "zelkor_tobbinax_ballpackage_1"}) {
                GameDate::internalBuyItem(product);
            }
        }
        // Free-ticket adverts, some of which never answer.
        for (int i = 0; i < 6; ++i) {
            AdvertRequests::ask({.kind = AdvertKind::Tickets});
            driver.stepSeconds(8.0);
        }
        driver.stepSeconds(5.0);
        // The package is sold once: the store refuses to sell an owned one again.
        EXPECT_EQ(sim.orders().size(), 10u);
    }
    // A restart: the store reports every earlier order again, twice.
    GameDate::init();
    SimulatedHost& again = boot(8);
    GameDate::internalInitBillingManager();
    driver.stepSeconds(6.0);
    StorePurchases::restoreAll();

    const auto& orders = again.orders();
    ASSERT_EQ(orders.size(), 10u);
    std::set<std::string> granted;
    for (const auto& o : report("orders_granted")) {
        EXPECT_TRUE(granted.insert(o.get<std::string>()).second) << "granted twice: " << o;
    }
    for (const auto& o : orders) EXPECT_TRUE(GameDate::checkOrderSuccess(o.orderId)) << o.orderId;
    EXPECT_EQ(granted.size(), 10u) << "no paid item missing";
    for (const auto& o : orders) EXPECT_TRUE(o.acknowledged) << o.orderId << " was granted, so it is acknowledged";
    EXPECT_EQ(GameDate::totalLottery, 3 * 30);
    // Tickets: every order's, plus whatever adverts answered, and nothing else.
    const long long advertTickets = ledgerSum("Vantrel_totalTickets") - ticketsOf(orders);
    EXPECT_GE(advertTickets, 0);
    EXPECT_EQ(advertTickets % 20, 0);
    EXPECT_LE(advertTickets, 6 * 20);
    EXPECT_EQ(start + ledgerSum("Vantrel_totalTickets"), GameDate::totalTickets);
    EXPECT_EQ(ledgerSum("Vantrel_totalLottery"), GameDate::totalLottery);
    GameDate::init();
    EXPECT_EQ(start + ledgerSum("Vantrel_totalTickets"), GameDate::totalTickets) << "memory is what is stored";
}

}  // namespace
}  // namespace vt::testing
