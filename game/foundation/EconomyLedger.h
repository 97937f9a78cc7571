#pragma once
// The run's ledger of the economy, written into the run report: one entry for every change of the
// ticket and lottery-ticket totals and for every grant, in order, and the store orders granted.
// Only changes the settings store has committed are entered.
#include <string>
#include <string_view>

class EconomyLedger {
public:
    EconomyLedger() = delete;

    // `key` changed by `delta` for `reason`; `order` names the store order behind it, if any;
    // `advert` the rewarded-video request it pays and `advertFor` what that request asked for.
    static void record(std::string_view key, long long delta, std::string_view reason, std::string_view order = {},
                       long long advert = 0, std::string_view advertFor = {});
    static void orderGranted(std::string_view order);
    // The totals a run starts from, so that a reader can check start + the sum of deltas = the end.
    static void start(int tickets, int lottery);
    // Outside text as the report can hold it: bytes that are not UTF-8 shown as U+FFFD.
    static std::string text(std::string_view outside);
};
