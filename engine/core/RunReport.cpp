/*
 * Collects the run's facts in one process-wide JSON object that is created empty on first use and
 * shared by all callers.
 */
#include "engine/core/RunReport.h"

#include <nlohmann/json.hpp>

namespace vt {

nlohmann::json& RunReport::document() {
    static nlohmann::json doc = nlohmann::json::object();
    return doc;
}

void RunReport::append(std::string_view list, const nlohmann::json& record) {
    nlohmann::json& entry = document()[std::string(list)];
    // A new name starts as null, and a field that was set to something else is replaced here,
    // since push_back needs an array.
    if (!entry.is_array()) entry = nlohmann::json::array();
    entry.push_back(record);
}

void RunReport::set(std::string_view field, const nlohmann::json& value) { document()[std::string(field)] = value; }

void RunReport::clear() { document() = nlohmann::json::object(); }

}  // namespace vt
