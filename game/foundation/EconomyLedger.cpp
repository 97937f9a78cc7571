#include "game/foundation/EconomyLedger.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/RunReport.h"
#include "engine/prefs/CommitCrashSwitch.h"

namespace {

// Order ids and reasons come from outside; the report is JSON, which takes only UTF-8 text: bytes
// that are not are shown as U+FFFD.
std::string asText(std::string_view text) {
    const std::string quoted =
        nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return nlohmann::json::parse(quoted).get<std::string>();
}

}  // namespace

void EconomyLedger::record(std::string_view key, long long delta, std::string_view reason, std::string_view order,
                           long long advert, std::string_view advertFor) {
    nlohmann::json entry = {{"key", asText(key)}, {"delta", delta}, {"reason", asText(reason)}};
    if (!order.empty()) entry["order"] = asText(order);
    if (advert != 0) {
        entry["advert"] = advert;
        entry["for"] = asText(advertFor);
    }
    // The store transaction that holds the change (counted from 1 in the run): a run cut short at a
    // commit has stored exactly the entries up to it.
    entry["commit"] = vt::CommitCrashSwitch::committed();
    vt::RunReport::append("ledger", entry);
}

void EconomyLedger::orderGranted(std::string_view order) { vt::RunReport::append("orders_granted", asText(order)); }

std::string EconomyLedger::text(std::string_view outside) { return asText(outside); }

void EconomyLedger::start(int tickets, int lottery) {
    vt::RunReport::set("ledger_start", {{"Vantrel_totalTickets", tickets}, {"Vantrel_totalLottery", lottery}});
}
