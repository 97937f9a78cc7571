/*
 * Starts the iOS purchase manager in a small scene against a recording host and reads back which
 * store calls it makes, in which order and when. The platform and the store's availability are set
 * before the scene loads, because the manager begins talking to the host as it comes up. The rest
 * of its start-up runs on a delay, so the tests step the clock before they look.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/NativeHost.h"
#include "engine/host/RecordingHost.h"
#include "engine/platform/HeadlessDriver.h"
#include "game/native/IOSIAPMgr.h"
#include "tests/game/ProfileFixture.h"

namespace vt::testing {
namespace {

class IOSPurchaseSetup : public ProfileFixture {
protected:
    // The boot step stores the manager in the fixture, so it can be used only after this call has
    // loaded the scene.
    void start(RuntimePlatform platform, bool available) {
        host = static_cast<RecordingHost*>(&NativeHost::install(engine, std::make_unique<RecordingHost>(platform)));
        host->setAnswer("ActivateIsProductAvailable", available);
        engine.registerScene("boot", [this](SceneBuild& b) {
            b.step([this] { manager = GameObject::create("IOSIAPMgr")->addComponent<IOSIAPMgr>(); });
        });
        ASSERT_TRUE(engine.loadSceneNow("boot"));
    }
    // Keeps the order of the calls, so that comparing the list also checks the sequence.
    std::vector<std::string> requested() const {
        std::vector<std::string> out;
        for (const HostCall& c : host->callsNamed("ActivateRequstProductInfo")) out.push_back(c.text);
        return out;
    }

    Engine engine;
    HeadlessDriver driver{engine};
    RecordingHost* host = nullptr;
    IOSIAPMgr* manager = nullptr;
};

TEST_F(IOSPurchaseSetup, OnIOSTheStoreIsAskedAboutAllElevenProductsInOrder) {
    start(RuntimePlatform::IPhone, true);
    EXPECT_EQ(host->calls().front(), HostCall::ios("ActivateInitIAPManager"));
    // After 0.9 s the payment queue is still untouched. The next step reaches 2.2 s, by which time
    // it has been handled once and the products have been requested.
    driver.stepSeconds(0.9);
    EXPECT_TRUE(host->callsNamed("ActivateHandlePaymentQueue").empty());
    driver.stepSeconds(1.3);
    EXPECT_EQ(host->callsNamed("ActivateHandlePaymentQueue").size(), 1u);
    EXPECT_EQ(requested(), (std::vector<std::string>{
                               "zelkor_tobbinax_ticketsitem_0", "zelkor_tobbinax_ticketsitem_1", "zelkor_tobbinax_ticketsitem_2",
                               "zelkor_tobbinax_ticketsitem_3", "zelkor_tobbinax_ticketsitem_4", "zelkor_tobbinax_ballpackage_0",
                               "zelkor_tobbinax_ballpackage_1", "zelkor_tobbinax_scene_0", "zelkor_tobbinax_scene_1",
                               "zelkor_tobbinax_lottery", "zelkor_tobbinax_removeads"}));
    // Product lists are kept; nothing else the iOS host says grants anything.
    manager->OnMessage("ShowProductList", "zelkor_tobbinax_lottery|$0.99");
    // Even a message that reports a successful purchase adds no lottery and does not end up in the
    // product list.
    manager->OnMessage("BuyProcuctSucessCallBack", "zelkor_tobbinax_lottery");
    EXPECT_EQ(manager->productInfo, std::vector<std::string>{"zelkor_tobbinax_lottery|$0.99"});
    EXPECT_EQ(GameDate::totalLottery, 0);
}

TEST_F(IOSPurchaseSetup, NoProductAskedAboutWhenTheStoreHasNoneAndNothingAtAllOffIOS) {
    start(RuntimePlatform::IPhone, false);
    driver.stepSeconds(2.5);
    EXPECT_TRUE(requested().empty());
    // The store was asked once whether it has products, so the empty request list comes from its
    // answer and not from a start-up that never ran.
    EXPECT_EQ(host->callsNamed("ActivateIsProductAvailable").size(), 1u);
}

TEST_F(IOSPurchaseSetup, OffIOSItDoesNothing) {
    // The store is set to available here, so the silence can come only from the platform.
    start(RuntimePlatform::Android, true);
    driver.stepSeconds(2.5);
    EXPECT_TRUE(host->calls().empty());
}

}  // namespace
}  // namespace vt::testing
