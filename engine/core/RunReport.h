#pragma once
// What a run did, for the JSON report written at exit (`--report FILE`): the game appends its rounds,
// launches and windows here; the application adds frames, scenes, errors and timing.
//
// The lists that grow with the length of a run (launches, rounds, windows) keep their most recent
// entries only, and count all they were given, so a long run stays in bounded memory. A run that
// writes no report keeps only the last few entries of the lists the bots read back (launches,
// windows, ledger), and none of the others.
// Entries are numbered from the run's start: a number stays the entry's own after older ones are
// dropped.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace vt {

class RunReport {
public:
    // Entries a report keeps of a list that grows with the run; the economy's lists are kept whole.
    static constexpr long long kReportedEntries = 1000;
    // Entries a run that writes no report keeps of a list the bots read back.
    static constexpr long long kUnreportedEntries = 64;

    // Appends `record` to the list named `list` ("rounds", "launches", "windows", ...) and returns
    // its number in that list.
    static long long append(std::string_view list, const nlohmann::json& record);
    // Entry number `n` of `list`; nullptr when there was none or it has been dropped.
    static nlohmann::json* entry(std::string_view list, long long n);
    // How many entries `list` has been given in all, the dropped ones included.
    static long long total(std::string_view list);
    static void set(std::string_view field, const nlohmann::json& value);
    static nlohmann::json& document();
    // Whether a report will be written (the default, again after clear()): false keeps only the
    // last few entries of the lists the bots read back.
    static void setReported(bool reported);
    // The longest `list` grows to.
    static long long kept(std::string_view list);
    static void clear();
};

}  // namespace vt
