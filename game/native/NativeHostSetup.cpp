/*
 * Turns the host name given at start-up into the one native host the engine talks to. For the two
 * simulated kinds it fills a config from the price table, the data folder and the game's record of
 * orders, installs the host and then creates the view that draws its reports. Any other name gets
 * the null host, and the result only tells whether the name was known.
 */
#include "game/native/NativeHostSetup.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/host/NativeHost.h"
#include "engine/host/NoneHost.h"
#include "engine/host/SimulatedHost.h"
#include "game/foundation/GameDate.h"
#include "game/native/SimulatedHostView.h"
#include "game/native/StoreProducts.h"

namespace {

struct SimPrice {
    std::string_view suffix;
    const char* price;
    bool consumable;
};

// The suffixes have to agree with the ones StorePurchases looks up: a product sold here under
// another suffix would be refused at the grant.
constexpr SimPrice kSimPrices[] = {
    {"ticketsitem_0", "$0.99", true},  {"ticketsitem_1", "$1.99", true},  {"ticketsitem_2", "$4.99", true},
    {"ticketsitem_3", "$9.99", true},  {"ticketsitem_4", "$19.99", true}, {"ballpackage_0", "$2.99", false},
    {"ballpackage_1", "$2.99", false}, {"scene_0", "$1.99", false},       {"scene_1", "$1.99", false},
    {"removeads", "$1.99", false},     {"lottery", "$0.99", true},
};

}  // namespace

vt::SimulatedHostConfig NativeHostSetup::simulatedConfig(const std::filesystem::path& dataDir) {
    vt::SimulatedHostConfig config;
    for (const SimPrice& p : kSimPrices) {
        std::string id(StoreProducts::kPrefix);
        id += p.suffix;
        config.products.push_back({id, p.price, p.consumable});
    }
    // With no data folder stateFile keeps its default instead of becoming a path relative to the
    // working directory.
    if (!dataDir.empty()) config.stateFile = dataDir / kSimStateFile;
    config.orderTaken = [](std::string_view order) { return GameDate::checkOrderSuccess(order); };
    return config;
}

bool NativeHostSetup::install(vt::Engine& engine, std::string_view kind, const std::filesystem::path& dataDir,
                              bool replaying, std::uint32_t seed) {
    if (kind == "sim" || kind == "sim:hostile") {
        vt::SimulatedHostConfig config = simulatedConfig(dataDir);
        config.answers = !replaying;
        config.hostile = kind == "sim:hostile";
        config.seed = seed;
        vt::NativeHost::install(engine, std::make_unique<vt::SimulatedHost>(std::move(config)));
        SimulatedHostView::create();
        return true;
    }
    vt::NativeHost::install(engine, std::make_unique<vt::NoneHost>());
    if (kind == "none" || kind.empty()) return true;
    // A string_view need not end in a null character, so the length goes along with the pointer.
    vt::Log::errorf("Unknown native host \"%.*s\"; nothing will answer", static_cast<int>(kind.size()), kind.data());
    return false;
}
