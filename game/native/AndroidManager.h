#pragma once
// The one receiver of the native host's answers: the host calls its methods by name with one text
// (Application::sendMessage("AndroidManager", method, text)). Made by the boot every time, it
// survives scene changes; on Android it keeps the host's activity the profile's calls go to.
//
// Every answer may come late, twice, out of order or never, and its text is untrusted: purchases are
// granted once per order, advert rewards once per watched video and only to the screen that asked,
// and a malformed text changes nothing the player owns.
#include <string_view>

#include "engine/core/Behaviour.h"

namespace vt {
class NativeHost;
}

class AndroidManager final : public vt::Behaviour {
public:
    static inline AndroidManager* instance = nullptr;

    // The object's name, which the host addresses.
    static constexpr std::string_view kObjectName = "AndroidManager";
    // A screen diagonal (inches) up to this is a small phone.
    static constexpr double kSmallPhoneInches = 5.7;

    // On Android: the host's activity (the engine's bridge to it); otherwise none.
    vt::NativeHost* currentActivity = nullptr;

    // The host's answers, by method name.
    bool OnMessage(std::string_view method, std::string_view text) override;

    // The answers the host may send (each taking one text, ignored by some).
    static bool isHostCallback(std::string_view method);

    // ---- adverts ----
    static void receiveAdsSuccess(std::string_view args);
    static void receiveAdsFailed(std::string_view args);
    static void receiveVedioAdsSuccess(std::string_view args);
    static void didVedioAdsClosed(std::string_view args);
    static void didAdsCacheReadyState(std::string_view args);
    // ---- leaderboards: board 0 classic, 1 crazy levels, 2 bridge ----
    static void didPopLeaderBoardClassicSuccess(std::string_view args);
    static void didPopLeaderBoardChallengeSuccess(std::string_view args);
    static void didPopLeaderBoardBridgeSuccess(std::string_view args);
    static void disPoPLeaderBoardResult(std::string_view args);
    // ---- store ----
    static void didBuyItemResultSuccess(std::string_view purchaseInfo);
    static void didRefreshGoogleShopItemInfoSuccess(std::string_view itemInfo);
    static void didRestorePurchaseDataResultSuccess(std::string_view purchaseInfo);
    // ---- device ----
    static void currentDeviceSize(std::string_view size);
    static void quitApp();

protected:
    void Awake() override;
    void OnDestroy() override;
};
