#pragma once
// What the simulated host sells and how it behaves. The game fills the catalogue; the rest has
// defaults that feel like a phone without keeping a player waiting.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct SimulatedHostConfig {
    struct Product {
        std::string id;
        std::string price;        // display text, as a store reports it ("$0.99")
        bool consumable = true;   // consumables are used up; the others are owned and restorable
    };

    std::vector<Product> products;
    // Owned purchases, leaderboards and the order counter, kept between runs; empty: memory only. A
    // file that cannot be read as the host's state is set aside beside itself as
    // "<name>.damaged-<UTC time>[-<n>]" and the store starts over.
    std::filesystem::path stateFile;
    // A state file above this size is refused as damaged (a real one holds a few orders).
    static constexpr std::uintmax_t kLargestStateFile = 4u << 20;
    // Whether the game has already marked an order id as granted; the store never hands out such an
    // id again (after its state file was lost or set aside, its count starts over).
    std::function<bool(std::string_view orderId)> orderTaken;
    // The object the host's answers go to.
    std::string receiver = "AndroidManager";
    float videoSeconds = 3.0f;         // a rewarded video, counted down before its reward
    float interstitialSeconds = 2.0f;  // a full-screen advert
    float purchaseSeconds = 0.5f;      // the store's confirmation
    int videoReward = 20;              // tickets a watched video earns
    double screenInches = 6.1;         // the diagonal the phone reports
    // False when the answers come from elsewhere (a replay carries them): calls are still taken and
    // shown, but nothing is sent back.
    bool answers = true;
    // A hostile store and advert network (`--host sim:hostile`), to prove the game's economy exact:
    // every purchase and restore answer comes twice, orders of earlier runs come again after a
    // restart, answers arrive in a shuffled order, some adverts never answer and others answer
    // seconds late, after their close.
    bool hostile = false;
    // The hostile host's dice.
    std::uint32_t seed = 1;
};

}  // namespace vt
