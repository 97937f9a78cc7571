#pragma once
// The desktop's stand-in for the Android host (`--host sim`): adverts are a short countdown followed
// by their success callback, the store sells the configured products with prices and order ids and
// restores owned ones, leaderboards are kept locally, message boxes become toasts and vibration a
// shake. Every answer goes to the receiver object through Application::sendMessage, on the main
// thread, as a phone's would. Toasts and shakes are logged (and listed for tests); the windowed game
// draws them.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/NativeHost.h"
#include "engine/host/SimulatedHostConfig.h"

namespace vt {

class SimulatedHost final : public NativeHost {
public:
    static constexpr int kBoardCount = 3;  // classic, crazy levels, bridge

    struct OwnedPurchase {
        std::string productId;
        std::string orderId;
        // The game said it has kept the grant for good (internalAcknowledgePurchase). Until then the
        // store reports the order again at every start and restore.
        bool acknowledged = false;
    };

    explicit SimulatedHost(SimulatedHostConfig config);

    const char* kind() const override { return config_.hostile ? "sim:hostile" : "sim"; }
    std::optional<RuntimePlatform> presentsAs() const override { return RuntimePlatform::Android; }
    void update(float unscaledDeltaTime) override;

    // ---- what a player would see ----
    const std::vector<std::string>& toasts() const { return toasts_; }
    int vibrations() const { return vibrations_; }
    bool bannerShown() const { return banner_; }
    bool nativeAdShown() const { return nativeAd_; }
    bool backKeyHandledByGame() const { return backKeyWorks_; }
    // Seconds left of the advert on screen, or nothing.
    std::optional<float> advertSecondsLeft() const;
    const std::vector<OwnedPurchase>& owned() const { return owned_; }
    // Every order the store has taken, in order (consumables too), with whether the game has
    // acknowledged it, kept in the state file.
    const std::vector<OwnedPurchase>& orders() const { return orders_; }
    int boardScore(int board) const { return board >= 0 && board < kBoardCount ? boards_[board] : 0; }

protected:
    void handle(const HostCall& call) override;
    bool handleQuestion(const HostCall& call) override;

private:
    struct Pending {
        float secondsLeft = 0.0f;
        std::string method;
        std::string text;
        bool advert = false;
    };

    void toast(std::string text);
    void later(float seconds, std::string method, std::string text, bool advert = false);
    // A store answer: once after `seconds`, or (hostile) twice, each late by a few random seconds.
    void storeAnswer(float seconds, const std::string& method, const std::string& text);
    float jitter(float most);
    bool chance(double p);
    // False when an advert is already on screen (the request is dropped).
    bool showAdvert(float seconds, std::string method, std::string text);
    void buy(const HostCall& call);
    void acknowledge(const HostCall& call);
    bool owns(std::string_view productId) const;
    void initBilling();
    void updateBoard(const HostCall& call);
    void popBoards();
    const SimulatedHostConfig::Product* product(std::string_view id) const;
    void load();
    void save() const;

    SimulatedHostConfig config_;
    std::vector<Pending> pending_;
    std::vector<std::string> toasts_;
    std::vector<OwnedPurchase> owned_;
    std::vector<OwnedPurchase> orders_;
    std::mt19937 dice_;
    int boards_[kBoardCount] = {0, 0, 0};
    std::uint64_t nextOrder_ = 1;
    int vibrations_ = 0;
    bool banner_ = false;
    bool nativeAd_ = false;
    bool backKeyWorks_ = true;
};

}  // namespace vt
