#pragma once
// What a run did, for the JSON report written at exit (`--report FILE`): the game appends its rounds,
// launches and windows here; the application adds frames, scenes, errors and timing.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace vt {

class RunReport {
public:
    // Appends `record` to the list named `list` ("rounds", "launches", "windows", ...).
    static void append(std::string_view list, const nlohmann::json& record);
    static void set(std::string_view field, const nlohmann::json& value);
    static nlohmann::json& document();
    static void clear();
};

}  // namespace vt
