#include "engine/core/RunReport.h"

#include <map>
#include <nlohmann/json.hpp>

namespace vt {

namespace {

struct Lists {
    bool reported = true;
    // Entries dropped from the front of each list.
    std::map<std::string, long long, std::less<>> dropped;
};

Lists& lists() {
    static Lists l;
    return l;
}

// The lists whose length follows the length of the run. The ledger and the orders follow the
// economy's events, which a report's reader adds up whole.
bool growsWithRun(std::string_view list) { return list == "launches" || list == "rounds" || list == "windows"; }

// The lists the bots read back while the run goes on, each entry soon after it came.
bool readBack(std::string_view list) { return list == "launches" || list == "windows" || list == "ledger"; }

long long droppedFrom(std::string_view list) {
    const auto it = lists().dropped.find(list);
    return it == lists().dropped.end() ? 0 : it->second;
}

}  // namespace

nlohmann::json& RunReport::document() {
    static nlohmann::json doc = nlohmann::json::object();
    return doc;
}

long long RunReport::kept(std::string_view list) {
    if (!lists().reported) return readBack(list) ? kUnreportedEntries : 0;
    return growsWithRun(list) ? kReportedEntries : -1;
}

long long RunReport::append(std::string_view list, const nlohmann::json& record) {
    nlohmann::json& entries = document()[std::string(list)];
    if (!entries.is_array()) entries = nlohmann::json::array();
    entries.push_back(record);
    const long long most = kept(list);
    if (most >= 0 && static_cast<long long>(entries.size()) > most) {
        const auto over = static_cast<long long>(entries.size()) - most;
        entries.erase(entries.begin(), entries.begin() + over);
        auto it = lists().dropped.find(list);
        if (it == lists().dropped.end()) it = lists().dropped.emplace(std::string(list), 0).first;
        it->second += over;
    }
    return total(list) - 1;
}

nlohmann::json* RunReport::entry(std::string_view list, long long n) {
    nlohmann::json& doc = document();
    const auto it = doc.find(std::string(list));
    if (it == doc.end() || !it->is_array()) return nullptr;
    const long long at = n - droppedFrom(list);
    if (at < 0 || at >= static_cast<long long>(it->size())) return nullptr;
    return &(*it)[static_cast<std::size_t>(at)];
}

long long RunReport::total(std::string_view list) {
    const nlohmann::json& doc = document();
    const auto it = doc.find(std::string(list));
    const long long held = it != doc.end() && it->is_array() ? static_cast<long long>(it->size()) : 0;
    return droppedFrom(list) + held;
}

void RunReport::set(std::string_view field, const nlohmann::json& value) { document()[std::string(field)] = value; }

void RunReport::setReported(bool reported) { lists().reported = reported; }

void RunReport::clear() {
    document() = nlohmann::json::object();
    lists() = Lists{};
}

}  // namespace vt
