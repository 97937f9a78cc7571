/*
 * Plays the part of an Android phone's native host: it takes the game's calls by name and answers
 * them after a delay, as messages to a receiver object. Calls enter through handle, which queues
 * answers in pending_; update counts them down each frame and sends those that are due. Purchases,
 * their acknowledgements and board scores are kept in a JSON state file, read once by the
 * constructor and rewritten after each change. An empty state file path turns both reading and
 * writing off. The hostile setting delays, repeats or drops answers, drawing from one seeded
 * generator, so the order of draws decides what a seed gives.
 */
#include "engine/host/SimulatedHost.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/host/HostNumbers.h"

namespace vt {
namespace {

// The callbacks of the three boards, classic, crazy levels and bridge.
constexpr const char* kBoardCallbacks[SimulatedHost::kBoardCount] = {
    "didPopLeaderBoardClassicSuccess", "didPopLeaderBoardChallengeSuccess", "didPopLeaderBoardBridgeSuccess"};

// Renames a damaged state file to a free "<file>.damaged-<UTC time>[-<n>]" beside it; the new name,
// or nothing when it could not be moved.
std::filesystem::path setAside(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = file.string() + ".damaged-" + stamp;
    constexpr int kMostTries = 1000;
    std::error_code ec;
    // Tries the plain name first, then "-2", "-3" and so on up to "-1000", for files set aside
    // within the same second.
    for (int n = 1; n <= kMostTries; ++n) {
        const std::filesystem::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
        // symlink_status does not follow links, so a dangling link also counts as a taken name.
        if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) continue;
        std::filesystem::rename(file, candidate, ec);
        // Only the first free name is tried: a failed rename gives the empty path, which tells the
        // caller the file is still in place.
        return ec ? std::filesystem::path() : candidate;
    }
    return {};
}

// A score as a store's leaderboard shows it: "1,234".
std::string grouped(int value) {
    // Widened before the sign is turned, because the lowest int has no positive counterpart in
    // int.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    // Works from the right so the positions still to come stay valid: 1234567 becomes 1234,567 and
    // then 1,234,567.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

SimulatedHost::SimulatedHost(SimulatedHostConfig config) : config_(std::move(config)), dice_(config_.seed) {
    // Must come before the loop, which reports the orders read from the file.
    load();
    // As a store does, the purchases the game never acknowledged are reported again at start-up (a
    // hostile store reports every earlier order again).
    for (const OwnedPurchase& o : orders_) {
        if (config_.hostile) {
            storeAnswer(0.5f + jitter(3.0f), "didBuyItemResultSuccess", o.productId + "+" + o.orderId);
        } else if (!o.acknowledged) {
            storeAnswer(0.5f, "didBuyItemResultSuccess", o.productId + "+" + o.orderId);
        }
    }
}

// A `most` of 0 gives 0, which initBilling relies on when the host is not hostile.
float SimulatedHost::jitter(float most) { return std::uniform_real_distribution<float>(0.0f, most)(dice_); }

bool SimulatedHost::chance(double p) { return std::bernoulli_distribution(p)(dice_); }

void SimulatedHost::storeAnswer(float seconds, const std::string& method, const std::string& text) {
    if (!config_.hostile) {
        later(seconds, method, text);
        return;
    }
    // The hostile store sends the answer twice. The second delay leaves out `seconds`, so the copy
    // can overtake the first: with 0.5 s asked, one lands after 0.5 to 2 s and the other after 0
    // to 3 s.
    later(seconds + jitter(1.5f), method, text);
    later(jitter(3.0f), method, text);
}

// ---------------------------------------------------------------- frame tick

void SimulatedHost::update(float unscaledDeltaTime) {
    if (pending_.empty()) return;
    // Answers due this frame go out in the order they were asked for.
    std::vector<Pending> due;
    for (Pending& p : pending_) p.secondsLeft -= unscaledDeltaTime;
    // A stable partition keeps the order of asking, not of running out: if A has 0.05 s left and
    // B, asked later, 0.01 s, a frame of 0.1 s still sends A first.
    auto firstLater = std::stable_partition(pending_.begin(), pending_.end(),
                                            [](const Pending& p) { return p.secondsLeft <= 0.0f; });
    due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(firstLater));
    // Due entries leave the queue before the first is sent, so the sending loop never walks
    // pending_ itself.
    pending_.erase(pending_.begin(), firstLater);
    for (const Pending& p : due) {
        // An advert entry has no method and only ends the time on screen; its answer is a separate
        // entry. With answers switched off the countdown still runs, but no message is sent.
        if (p.advert) toast("Advert finished");
        if (config_.answers && !p.method.empty()) Application::sendMessage(config_.receiver, p.method, p.text);
    }
}

std::optional<float> SimulatedHost::advertSecondsLeft() const {
    for (const Pending& p : pending_) {
        // showAdvert refuses a second advert while one is queued, so the first match is the only
        // one.
        if (p.advert) return std::max(0.0f, p.secondsLeft);
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- calls

void SimulatedHost::handle(const HostCall& call) {
    if (call.side != HostCall::Side::Android) {
        Log::warningf("Simulated host: %s ignored (this host is an Android phone)", call.describe().c_str());
        return;
    }
    Log::debugf("Simulated host: %s", call.describe().c_str());
    const std::string& m = call.name;
    if (m == "internalShowVedioAds") {
        // The game's request id, named again in every answer about this video.
        const std::string& request = call.text;
        // With a reward of 5, request "r7" is answered "5+r7" and a request without an id plain
        // "5".
        const std::string reward = std::to_string(config_.videoReward) + (request.empty() ? "" : "+" + request);
        if (showAdvert(config_.videoSeconds, "receiveVedioAdsSuccess", reward)) {
            // The player closes the finished video.
            later(config_.videoSeconds + 0.1f, "didVedioAdsClosed", request);
        } else if (!request.empty()) {
            // Reached when another advert is on screen. Without a request id there is nothing to
            // name, so the refusal goes unanswered.
            later(0.0f, "receiveAdsFailed", request);
        }
    } else if (m == "internalShowAdmobIntertitial") {
        // The result is not used: an interstitial refused because another advert is showing gets
        // no answer at all.
        showAdvert(config_.interstitialSeconds, "receiveAdsSuccess", "");
    } else if (m == "internalCheckWhetherAdsCacheReady") {
        later(config_.hostile ? jitter(1.0f) : 0.0f, "didAdsCacheReadyState", "1");
    } else if (m == "internalShowAdmob" || m == "internalHideAdmob") {
        banner_ = m == "internalShowAdmob";
    } else if (m == "internalShowAdmobNative" || m == "internalHideAdmobNative") {
        nativeAd_ = m == "internalShowAdmobNative";
    } else if (m == "internalShowApp") {
        toast("The store page of the game would open here, for a rating");
    } else if (m == "internalMoreApp") {
        toast("The maker's other games would be listed here");
    } else if (m == "internalShowDialoge") {
        toast(call.text);
    } else if (m == "internalBuyItem") {
        buy(call);
    } else if (m == "internalAcknowledgePurchase") {
        acknowledge(call);
    } else if (m == "internalInitBillingManager") {
        initBilling();
    } else if (m == "internalUpdateLeaderBoard") {
        updateBoard(call);
    } else if (m == "internalPopLeaderBoard") {
        popBoards();
    } else if (m == "internalEscapseCanWork") {
        // The match is exact, capitals included; any other text leaves the flag as it was.
        if (call.text == "True" || call.text == "False") {
            backKeyWorks_ = call.text == "True";
        } else {
            Log::errorf("Simulated host: internalEscapseCanWork takes \"True\" or \"False\", not \"%s\"", call.text.c_str());
        }
    } else if (m == "internalVibrate") {
        ++vibrations_;
        Log::info("Simulated host: *bzz* (vibration)");
    } else if (m == "internalShowGDPRForm") {
        toast("The consent form would be shown here");
    } else if (m == "internalCheckSmallPhone") {
        later(0.0f, "currentDeviceSize", HostNumbers::formatDecimal(config_.screenInches));
    } else if (m == "internalGoogleGetInstallReferrer") {
        // Asked once on a first start; the host keeps the referrer to itself.
    } else {
        Log::warningf("Simulated host: no such host method: %s", call.describe().c_str());
    }
}

bool SimulatedHost::handleQuestion(const HostCall& call) {
    // askIOS builds iOS calls only, so handle just logs the question as ignored before the answer
    // no.
    handle(call);
    return false;
}

void SimulatedHost::toast(std::string text) {
    Log::infof("Simulated host: [%s]", text.c_str());
    toasts_.push_back(std::move(text));
}

void SimulatedHost::later(float seconds, std::string method, std::string text, bool advert) {
    // Even a delay of 0 waits for the next update; nothing is sent from inside the game's own
    // call.
    pending_.push_back(Pending{seconds, std::move(method), std::move(text), advert});
}

bool SimulatedHost::showAdvert(float seconds, std::string method, std::string text) {
    if (advertSecondsLeft()) {
        Log::warning("Simulated host: an advert is already on screen; the new request is dropped");
        return false;
    }
    char line[64];
    std::snprintf(line, sizeof line, "Advert: %.0f s", static_cast<double>(seconds));
    toast(line);
    // The advert on screen, then its answer.
    later(seconds, "", "", true);
    // The second draw happens only when the first fails, so a hostile host drops 20% of answers,
    // sends 0.8 * 0.4 = 32% between 1 and 4 s late, and the other 48% at most 0.3 s late.
    if (!config_.hostile) {
        later(seconds, std::move(method), std::move(text));
    } else if (chance(0.2)) {
        Log::info("Simulated host (hostile): this advert's answer is dropped");
    } else if (chance(0.4)) {
        later(seconds + 1.0f + jitter(3.0f), std::move(method), std::move(text));
    } else {
        later(seconds + jitter(0.3f), std::move(method), std::move(text));
    }
    return true;
}

// ---------------------------------------------------------------- store

const SimulatedHostConfig::Product* SimulatedHost::product(std::string_view id) const {
    // The pointer returned points into the configuration's product list and holds only while that
    // list is unchanged.
    for (const auto& p : config_.products) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

void SimulatedHost::buy(const HostCall& call) {
    const SimulatedHostConfig::Product* p = product(call.text);
    if (!p) {
        toast("The store knows no product \"" + call.text + "\"");
        return;
    }
    if (!p->consumable && owns(p->id)) {
        // A store sells an owned item only once; a restore gives it back.
        toast("You already own " + p->id);
        return;
    }
    char order[32];
    // An id the game has marked as granted was handed out before this state began (its file was lost
    // or set aside): a new purchase gets the next free one.
    do {
        // The counter moves on with every try, so a taken id is not offered again. The number is
        // padded to six digits, 7 giving "SIM.000007", and simply grows longer beyond that.
        std::snprintf(order, sizeof order, "SIM.%06llu", static_cast<unsigned long long>(nextOrder_++));
    } while (config_.orderTaken && config_.orderTaken(order));
    // orders_ records every purchase, while owned_ holds just the non-consumables, the ones that
    // block a second sale.
    if (!p->consumable) owned_.push_back(OwnedPurchase{p->id, order});
    orders_.push_back(OwnedPurchase{p->id, order});
    // Saved before the answer is queued: once the file is written, a game closed before hearing of
    // the purchase gets it reported at the next start, and the order number is not handed out
    // again.
    save();
    toast("Bought " + p->id + " for " + p->price);
    storeAnswer(config_.purchaseSeconds, "didBuyItemResultSuccess", p->id + "+" + order);
}

bool SimulatedHost::owns(std::string_view productId) const {
    for (const OwnedPurchase& o : owned_) {
        if (o.productId == productId) return true;
    }
    return false;
}

void SimulatedHost::acknowledge(const HostCall& call) {
    bool known = false;
    bool changed = false;
    // Goes through the whole list, so every entry bearing this order id is marked.
    for (OwnedPurchase& o : orders_) {
        if (o.orderId != call.text) continue;
        known = true;
        changed = changed || !o.acknowledged;
        o.acknowledged = true;
    }
    if (!known) {
        Log::errorf("Simulated host: internalAcknowledgePurchase names no order of this store (\"%s\")",
                    Log::printable(call.text, 40).c_str());
        return;
    }
    // Acknowledging the same order again is accepted but does not rewrite the file.
    if (changed) save();
}

void SimulatedHost::initBilling() {
    // Without hostility all delays are 0, so everything goes out in the next update in the order
    // queued: prices, owned items, then pending orders. Hostile delays of up to 0.2 s can mix
    // them.
    const float most = config_.hostile ? 0.2f : 0.0f;
    for (const auto& p : config_.products) later(jitter(most), "didRefreshGoogleShopItemInfoSuccess", p.id + "+" + p.price);
    for (const OwnedPurchase& o : owned_) {
        // The restore records come before the hall's restore pass looks at them (hostile: twice).
        later(jitter(most), "didRestorePurchaseDataResultSuccess", o.productId + "+" + o.orderId);
        if (config_.hostile) later(jitter(most), "didRestorePurchaseDataResultSuccess", o.productId + "+" + o.orderId);
    }
    // Purchases still pending (not acknowledged) are restored too, consumables among them.
    for (const OwnedPurchase& o : orders_) {
        // The ownership test avoids a second record for an item the loop above has restored: an
        // unacknowledged non-consumable comes from owned_, an unacknowledged consumable from here.
        if (!o.acknowledged && !owns(o.productId)) {
            later(jitter(most), "didRestorePurchaseDataResultSuccess", o.productId + "+" + o.orderId);
        }
    }
}

void SimulatedHost::updateBoard(const HostCall& call) {
    // The count is tested before the values are read, and the board number before it is used as an
    // index below.
    if (call.argument != HostCall::Argument::Ints || call.ints.size() != 2 || call.ints[0] < 0 ||
        call.ints[0] >= kBoardCount) {
        Log::errorf("Simulated host: internalUpdateLeaderBoard takes {board 0..2, score}, not %s", call.describe().c_str());
        return;
    }
    int& best = boards_[call.ints[0]];
    // A board keeps its best score: after 300, a 250 changes nothing and writes nothing. Boards
    // start at 0, so a first score must be above that to count.
    if (call.ints[1] > best) {
        best = call.ints[1];
        save();
    }
}

void SimulatedHost::popBoards() {
    toast("Leaderboards");
    for (int b = 0; b < kBoardCount; ++b) later(0.3f, kBoardCallbacks[b], grouped(boards_[b]));
}

// ---------------------------------------------------------------- state file

void SimulatedHost::load() {
    if (config_.stateFile.empty()) return;
    std::error_code ec;
    // Tests the link itself, so a dangling link is not taken for a first run; it fails the regular
    // file test below and is set aside.
    if (!std::filesystem::exists(std::filesystem::symlink_status(config_.stateFile, ec))) return;  // a first run
    const std::string shown = Log::printable(config_.stateFile.string());
    // A damaged file is kept aside as it was found, never overwritten by the fresh state.
    const auto bad = [&](const std::string& what) {
        // Loading fills the members as it goes, so a fault found late must also undo what earlier
        // fields put in.
        owned_.clear();
        orders_.clear();
        std::fill(std::begin(boards_), std::end(boards_), 0);
        nextOrder_ = 1;
        const std::filesystem::path aside = setAside(config_.stateFile);
        if (aside.empty()) {
            Log::errorf("Simulated host: %s %s, and it could not be set aside; the simulated store starts empty and "
                        "keeps nothing this run",
                        shown.c_str(), what.c_str());
            // With the path cleared, save() does nothing, so the file that could not be moved is
            // not replaced.
            config_.stateFile.clear();
            return;
        }
        Log::errorf("Simulated host: %s %s; set it aside as %s and started the simulated store empty", shown.c_str(),
                    what.c_str(), Log::printable(aside.string()).c_str());
    };
    // Follows links, unlike the test above: a link to a regular file is accepted, while a
    // directory or a pipe is turned away before it is opened.
    const auto status = std::filesystem::status(config_.stateFile, ec);
    if (!std::filesystem::is_regular_file(status)) return bad("is not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(config_.stateFile, ec);
    // The size is tested before parsing, since the parser builds the whole document in memory.
    if (ec || size > SimulatedHostConfig::kLargestStateFile) {
        return bad("is larger than the " + std::to_string(SimulatedHostConfig::kLargestStateFile >> 20) +
                   " MB a simulated store's state may take");
    }
    std::ifstream in(config_.stateFile, std::ios::binary);
    if (!in) {
        Log::errorf("Simulated host: cannot read %s (%s); the simulated store starts empty this run and leaves the file "
                    "as it is",
                    shown.c_str(), std::strerror(errno));
        // A file that cannot be opened may still be intact, so it is not set aside; clearing the
        // path keeps save() from replacing it.
        config_.stateFile.clear();
        return;
    }
    nlohmann::json state;
    try {
        state = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        return bad(std::string("is not valid JSON (") + e.what() + ")");
    }
    const auto badField = [&](const char* what) { bad(std::string("holds ") + what); };
    if (!state.is_object()) return bad("holds JSON that is not an object");
    // Each field is optional, and a missing one leaves its member at the starting value.
    if (const auto it = state.find("next_order"); it != state.end()) {
        // The parser stores whole numbers without a minus sign as unsigned, so a negative or
        // fractional counter is refused here. A 0 is accepted and raised to 1.
        if (!it->is_number_unsigned()) return badField("a bad next_order");
        nextOrder_ = std::max<std::uint64_t>(1, it->get<std::uint64_t>());
    }
    if (const auto it = state.find("owned"); it != state.end()) {
        if (!it->is_array()) return badField("a bad owned list");
        for (const auto& o : *it) {
            // is_object comes first because value() throws on anything else, and the try above
            // covers only the parsing. A missing key yields null, which fails is_string.
            if (!o.is_object() || !o.value("product", nlohmann::json()).is_string() ||
                !o.value("order", nlohmann::json()).is_string()) {
                return badField("a bad owned purchase");
            }
            owned_.push_back(OwnedPurchase{o["product"].get<std::string>(), o["order"].get<std::string>()});
        }
    }
    if (const auto it = state.find("orders"); it != state.end()) {
        if (!it->is_array()) return badField("a bad orders list");
        for (const auto& o : *it) {
            if (!o.is_object() || !o.value("product", nlohmann::json()).is_string() ||
                !o.value("order", nlohmann::json()).is_string()) {
                return badField("a bad order");
            }
            // An order without the mark counts as not acknowledged, so the constructor reports it
            // to the game again.
            const nlohmann::json acknowledged = o.value("acknowledged", nlohmann::json(false));
            if (!acknowledged.is_boolean()) return bad("a bad acknowledged mark");
            orders_.push_back(
                OwnedPurchase{o["product"].get<std::string>(), o["order"].get<std::string>(), acknowledged.get<bool>()});
        }
    }
    if (const auto it = state.find("boards"); it != state.end()) {
        if (!it->is_array() || it->size() != kBoardCount) return badField("a bad boards list");
        for (int b = 0; b < kBoardCount; ++b) {
            if (!(*it)[b].is_number_integer()) return badField("a bad board score");
            boards_[b] = (*it)[b].get<int>();
        }
    }
}

void SimulatedHost::save() const {
    if (config_.stateFile.empty()) return;
    nlohmann::json owned = nlohmann::json::array();
    for (const OwnedPurchase& o : owned_) owned.push_back({{"product", o.productId}, {"order", o.orderId}});
    nlohmann::json orders = nlohmann::json::array();
    for (const OwnedPurchase& o : orders_) {
        orders.push_back({{"product", o.productId}, {"order", o.orderId}, {"acknowledged", o.acknowledged}});
    }
    const nlohmann::json state = {{"next_order", nextOrder_},
                                  {"owned", owned},
                                  {"orders", orders},
                                  {"boards", {boards_[0], boards_[1], boards_[2]}}};
    // Written beside and renamed over, so a kill mid-write leaves the old state whole.
    std::filesystem::path temp = config_.stateFile;
    // The temporary file shares the state file's directory, which keeps the rename within one file
    // system.
    temp += ".tmp";
    std::error_code ec;
    // An error here is not reported by itself; if the directory is missing, opening the temporary
    // file fails and is logged below.
    if (config_.stateFile.has_parent_path()) std::filesystem::create_directories(config_.stateFile.parent_path(), ec);
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temp, std::ios::trunc);
        out << state.dump(2) << '\n';
        if (!out) {
            Log::errorf("Simulated host: cannot write %s", temp.c_str());
            // Leaves before the rename, so the previous state file stays in place.
            return;
        }
    }
    std::filesystem::rename(temp, config_.stateFile, ec);
    if (ec) Log::errorf("Simulated host: cannot replace %s (%s)", config_.stateFile.c_str(), ec.message().c_str());
}

}  // namespace vt
