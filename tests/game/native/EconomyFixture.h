/*
 * Lets a test play the host's side of a conversation: the game's calls out are recorded by the
 * host, answer() sends a reply back and steps one frame, and the results are read from the fakes'
 * call lists, GameDate and the run report. SetUp installs the host before the scene is loaded, and
 * reads the profile through GameDate::init once the tables are there. The fakes are not registered
 * by SetUp; a test registers the ones it needs, and may withdraw them midway to act out a screen
 * that has left. TearDown withdraws both in any case.
 */
#pragma once
// A phone's economy in a test: a clean profile, the game tables, the host's receiver AndroidManager
// and a recording Android host, with a stand-in hall and mode screen registered where the real ones
// register, each noting what the host's answers asked of it.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunReport.h"
#include "engine/core/Scene.h"
#include "engine/host/NativeHost.h"
#include "engine/host/RecordingHost.h"
#include "engine/platform/HeadlessDriver.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/data/ResourceManagerCenter.h"
#include "game/foundation/GameDate.h"
#include "game/native/AndroidManager.h"
#include "game/native/HallCallbacks.h"
#include "game/native/ModeScreenCallbacks.h"
#include "game/native/NativeCallbackTargets.h"
#include "tests/game/ProfileFixture.h"

namespace vt::testing {

// Each callback only notes its name in order of arrival, so comparing the whole list catches a
// missing, doubled or misplaced call. Nothing is paid here; a balance that changes was changed by
// the game's own code.
struct FakeHall final : HallCallbacks {
    struct Watched {
        std::string what;
        int index = 0;
        bool unlocked = false;
        // Lets a test compare a whole vector of these at once.
        bool operator==(const Watched&) const = default;
    };
    std::vector<std::string> calls;
    // What each watched-advert callback said it counted for.
    std::vector<Watched> watched;
    // A test sets these to choose what the hall says when asked; they start as no.
    bool buyScene = false, unlockPackage = false, buyLottery = false;
    // Skins and scenes share this callback and are told apart by the flag: (false, 3, false) is
    // noted as {"ball", 3, false}.
    void BuyDialoge_WatchAdsBtnClickCallBack(bool scene, int index, bool unlocked) override {
        calls.push_back("BuyDialoge_WatchAds");
        watched.push_back({scene ? "scene" : "ball", index, unlocked});
    }
    void BallPackage_WatchAdsBtnClickCallBack(int package, bool unlocked) override {
        calls.push_back("BallPackage_WatchAds");
        watched.push_back({"package", package, unlocked});
    }
    void BuyLottery_WatchAdsBtnClickCallBack() override { calls.push_back("BuyLottery_WatchAds"); }
    void BuyLottery_BuyNormalBtnClickCallBack() override { calls.push_back("BuyLottery_BuyNormal"); }
    void RefreshShopBall() override { calls.push_back("RefreshShopBall"); }
    void RefreshShopScene() override { calls.push_back("RefreshShopScene"); }
    void BallPackage_BuySuccess() override { calls.push_back("BallPackage_BuySuccess"); }
    void BuyDialoge_BuyScenePackageCallBack() override { calls.push_back("BuyDialoge_BuyScenePackage"); }
    bool whetherBuyScene() const override { return buyScene; }
    bool whetherUnlockBallPackage() const override { return unlockPackage; }
    bool whetherBuyLottery() const override { return buyLottery; }
};

struct FakeModeScreen final : ModeScreenCallbacks {
    std::vector<std::string> calls;
    bool buyRemoveAds = false;
    void DoubleBtnClickCallBack(long long round) override {
        calls.push_back("Double");
        rounds.push_back(round);
    }
    // Filled along with "Double" but kept apart from the names; clearing calls leaves the rounds
    // in place.
    std::vector<long long> rounds;
    void CacheVedioAdsReady() override { calls.push_back("CacheReady"); }
    bool whetherBuyRemoveAds() const override { return buyRemoveAds; }
    void RemoveAdsBtnClickCallBack() override { calls.push_back("RemoveAds"); }
};

class EconomyFixture : public ProfileFixture {
public:
    // Tickets of ticket pack `pack`, from the info table.
    static int tickets(int pack) {
        // Works only after SetUp has loaded the tables, and the pack must exist, as the item found
        // is used unchecked.
        return PrototypeManagerCenter::instance->_pLanguageInfoManager->GetItemByKey(pack)->GetBuyItemTickets();
    }

protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The report is static, so entries of an earlier test would otherwise be counted in this
        // one.
        RunReport::clear();
        // Ownership goes to install; host is a borrowed pointer, and the cast holds because a
        // RecordingHost is what was handed in.
        host = static_cast<RecordingHost*>(
            &NativeHost::install(engine, std::make_unique<RecordingHost>(RuntimePlatform::Android)));
        engine.registerScene("s", [](SceneBuild& b) {
            b.step([] {
                // The resource facade loads the tables when it wakes.
                GameObject::create("DataManager")->addComponent<ResourceManagerCenter>();
                GameObject::create("AndroidManager")->addComponent<AndroidManager>();
            });
        });
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on missing
        // tables.
        ASSERT_TRUE(engine.loadSceneNow("s"));
        ASSERT_NE(PrototypeManagerCenter::instance, nullptr);
        ASSERT_TRUE(PrototypeManagerCenter::instance->AllTablesLoaded());
        GameDate::init();
        ASSERT_TRUE(GameDate::androidPlatform);
    }
    void TearDown() override {
        // The registry is static while the fakes are members; leaving them registered would keep
        // pointers to destroyed objects.
        NativeCallbackTargets::unregisterHall(&hall);
        NativeCallbackTargets::unregisterModeScreen(&screen);
        ProfileFixture::TearDown();
    }
    // The host's answer, delivered as a phone delivers it: by name, at the next frame.
    void answer(std::string_view method, std::string_view text = {}) {
        host->answer(method, text);
        // The effects can be checked as soon as this returns, and two answers in a row arrive in
        // separate frames.
        driver.step();
    }
    static nlohmann::json report(const char* list) {
        const auto& doc = RunReport::document();
        // A list nobody has written to yet reads as an empty array. The result is a copy, so
        // looping over it directly is fine.
        return doc.contains(list) ? doc.at(list) : nlohmann::json::array();
    }
    // Start + the ledger's deltas for `key`.
    static long long ledgerSum(const std::string& key) {
        long long sum = 0;
        for (const auto& e : report("ledger")) {
            if (e.at("key") == key) sum += e.at("delta").get<long long>();
        }
        return sum;
    }

    Engine engine;
    // Holds a reference to the engine, which must therefore be declared first and so is destroyed
    // last.
    HeadlessDriver driver{engine};
    RecordingHost* host = nullptr;
    FakeHall hall;
    FakeModeScreen screen;
};

}  // namespace vt::testing
