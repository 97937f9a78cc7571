#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/host/NativeHost.h"
#include "engine/host/RecordingHost.h"
#include "game/foundation/GameDate.h"
#include "game/foundation/iOSSDK.h"
#include "tests/game/ProfileFixture.h"

namespace vt::testing {
namespace {

// One row of the table: a label for failure messages, the wrapper bound to its arguments, and the
// exact call expected on each platform.
struct WrapperCase {
    const char* wrapper;
    std::function<void()> call;
    HostCall android;
    std::optional<HostCall> ios;  // none: no iOS entry
};

std::vector<WrapperCase> wrapperCases() {
    using G = GameDate;
    const int board[] = {1, 4200};
    return {
        {"internalShowAdmob", G::internalShowAdmob, HostCall::android("internalShowAdmob"),
         HostCall::ios("ActivateShowAdmobButton")},
        {"internalHideAdmob", G::internalHideAdmob, HostCall::android("internalHideAdmob"),
         HostCall::ios("ActivateHideAdmobButton")},
        {"internalShowAdmobIntertitial", G::internalShowAdmobIntertitial, HostCall::android("internalShowAdmobIntertitial"),
         HostCall::ios("ActivateAdmobInterButton")},
        {"internalShowApp", G::internalShowApp, HostCall::android("internalShowApp"), HostCall::ios("ActivateRateButton")},
        {"internalShowAppNormal", G::internalShowAppNormal, HostCall::android("internalShowApp"),
         HostCall::ios("ActivateRateButtonNormal")},
        {"internalShowVedioAds", [] { G::internalShowVedioAds("7"); }, HostCall::android("internalShowVedioAds", "7"),
         HostCall::ios("ActivateShowVedioAdsButton")},
        {"internalAcknowledgePurchase", [] { G::internalAcknowledgePurchase("GPA.1"); },
         HostCall::android("internalAcknowledgePurchase", "GPA.1"), std::nullopt},
        {"internalMoreApp", G::internalMoreApp, HostCall::android("internalMoreApp"),
         HostCall::ios("ActivateShowMoreAppButton")},
        {"internalCheckWhetherAdsCacheReady", G::internalCheckWhetherAdsCacheReady,
         HostCall::android("internalCheckWhetherAdsCacheReady"), HostCall::ios("ActivateCheckAdsWhetherCacheReadyButton")},
        {"internalShowDialoge", [] { G::internalShowDialoge("Purchase Success!"); },
         HostCall::android("internalShowDialoge", "Purchase Success!"), HostCall::ios("ActivateOnShowDialoge", "Purchase Success!")},
        {"internalBuyItem", [] { G::internalBuyItem("zelkor_tobbinax_lottery"); },
         HostCall::android("internalBuyItem", "zelkor_tobbinax_lottery"),
         HostCall::ios("ActivateBuyProduct", "zelkor_tobbinax_lottery")},
        {"internalUpdateLeaderBoard", [] { G::internalUpdateLeaderBoard(1, 4200); },
         HostCall::android("internalUpdateLeaderBoard", board), std::nullopt},
        {"internalEscapseCanWork(true)", [] { G::internalEscapseCanWork(true); },
         HostCall::android("internalEscapseCanWork", "True"), std::nullopt},
        {"internalEscapseCanWork(false)", [] { G::internalEscapseCanWork(false); },
         HostCall::android("internalEscapseCanWork", "False"), std::nullopt},
        {"internalShowAdmobNative", G::internalShowAdmobNative, HostCall::android("internalShowAdmobNative"), std::nullopt},
        {"internalHideAdmobNative", G::internalHideAdmobNative, HostCall::android("internalHideAdmobNative"), std::nullopt},
        {"internalVibrate", G::internalVibrate, HostCall::android("internalVibrate"), std::nullopt},
        {"internalPopLeaderBoard", G::internalPopLeaderBoard, HostCall::android("internalPopLeaderBoard"), std::nullopt},
        {"internalInitBillingManager", G::internalInitBillingManager, HostCall::android("internalInitBillingManager"),
         std::nullopt},
        {"internalShowGDPRForm", G::internalShowGDPRForm, HostCall::android("internalShowGDPRForm"), std::nullopt},
        {"internalCheckSmallPhone", G::internalCheckSmallPhone, HostCall::android("internalCheckSmallPhone"), std::nullopt},
        {"internalGoogleGetInstallReferrer", G::internalGoogleGetInstallReferrer,
         HostCall::android("internalGoogleGetInstallReferrer"), std::nullopt},
    };
}

class HostWrappersTest : public ProfileFixture {
protected:
    Engine engine;
    // Not owned here: the host is handed over to NativeHost::install, and this pointer is kept
    // only to read the recorded calls and set answers.
    RecordingHost* host = nullptr;
    void SetUp() override {
        ProfileFixture::SetUp();
        // The cast holds only because install gives back the very host it was passed. The base
        // SetUp runs first, as the other fixtures do it.
        host = static_cast<RecordingHost*>(&NativeHost::install(engine, std::make_unique<RecordingHost>()));
    }
    // Switches the platform for the GameDate wrappers. The results of the two queries are dropped,
    // so they are called for what they do inside GameDate, and they must follow setPlatform to see
    // the new value. Clearing last leaves the test with an empty record.
    void on(RuntimePlatform platform) {
        Application::setPlatform(platform);
        GameDate::isAndroidPlatform();
        GameDate::isIOSPlatform();
        host->clear();
    }
};

TEST_F(HostWrappersTest, OnAndroidEachWrapperCallsTheActivityMethodOfItsName) {
    on(RuntimePlatform::Android);
    for (const WrapperCase& c : wrapperCases()) {
        // Clearing before each row keeps the previous wrapper's call out of this comparison.
        host->clear();
        c.call();
        // Comparing whole vectors demands exactly one call with the right name and arguments; a
        // second, stray call fails too.
        EXPECT_EQ(host->calls(), std::vector<HostCall>{c.android}) << c.wrapper;
    }
}

TEST_F(HostWrappersTest, OnIOSEachWrapperCallsItsEntryWhereOneExists) {
    on(RuntimePlatform::IPhone);
    for (const WrapperCase& c : wrapperCases()) {
        host->clear();
        c.call();
        // A row without an iOS entry expects an empty record: the wrapper must stay silent on iOS
        // and not fall back to the Android call.
        const std::vector<HostCall> expected = c.ios ? std::vector<HostCall>{*c.ios} : std::vector<HostCall>{};
        EXPECT_EQ(host->calls(), expected) << c.wrapper;
    }
}

TEST_F(HostWrappersTest, ElsewhereNoWrapperCallsAnything) {
    on(RuntimePlatform::LinuxDesktop);
    // No clearing between rows is needed, because a call from any one of them would leave the
    // record non-empty.
    for (const WrapperCase& c : wrapperCases()) c.call();
    EXPECT_TRUE(host->calls().empty());
}

TEST_F(HostWrappersTest, ThePurchaseSetUpEntriesOfIOS) {
    // The platform is set directly here, without the GameDate queries, since these entries belong
    // to iOSSDK.
    Application::setPlatform(RuntimePlatform::IPhone);
    iOSSDK::ActivateInitIAPManager();
    iOSSDK::ActivateHandlePaymentQueue();
    iOSSDK::ActivateRequstProductInfo("zelkor_tobbinax_scene_0");
    // With no answer set, the recording host's reply counts as no.
    EXPECT_FALSE(iOSSDK::ActivateIsProductAvailable());
    host->setAnswer("ActivateIsProductAvailable", true);
    EXPECT_TRUE(iOSSDK::ActivateIsProductAvailable());
    // The order is part of the check. The availability query appears twice because it is recorded
    // whether the answer was no or yes.
    const std::vector<HostCall> expected = {
        HostCall::ios("ActivateInitIAPManager"), HostCall::ios("ActivateHandlePaymentQueue"),
        HostCall::ios("ActivateRequstProductInfo", "zelkor_tobbinax_scene_0"), HostCall::ios("ActivateIsProductAvailable"),
        HostCall::ios("ActivateIsProductAvailable")};
    EXPECT_EQ(host->calls(), expected);
}

// Off iOS the entries reach no host and a product is never available, even if a host would say yes.
TEST_F(HostWrappersTest, TheIOSEntriesDoNothingOffIOS) {
    // The host is primed to say yes, so a false below can only come from the platform check in
    // front of it.
    host->setAnswer("ActivateIsProductAvailable", true);
    // Android is tried beside the desktop because native calls do go out there, just not through
    // these entries.
    for (const RuntimePlatform platform : {RuntimePlatform::LinuxDesktop, RuntimePlatform::Android}) {
        Application::setPlatform(platform);
        iOSSDK::ActivateInitIAPManager();
        iOSSDK::ActivateHandlePaymentQueue();
        iOSSDK::ActivateRequstProductInfo("zelkor_tobbinax_scene_0");
        iOSSDK::ActivateBuyProduct("zelkor_tobbinax_scene_0");
        iOSSDK::ActivateShowVedioAdsButton();
        EXPECT_FALSE(iOSSDK::ActivateIsProductAvailable());
    }
    // Checked once after both rounds, so it covers every entry on both platforms.
    EXPECT_TRUE(host->calls().empty());
}

}  // namespace
}  // namespace vt::testing
