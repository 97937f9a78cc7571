#pragma once
// What the game needs of each of its three tables beyond a well-formed file, checked on the compiled
// bytes exactly as the game will load them: every column bound to its setter, no repeated pid, every
// row the game looks up present, and the design rules of the content. tablec refuses a table that
// breaks any of them, so a shipped table is always sound. Tables of other names get the format checks
// and, when they have a "pid" column, the check that no pid repeats.
#include <cstdint>
#include <span>
#include <string>

#include "tools/tablec/RuleReport.h"
#include "tools/tablec/TsvTable.h"

class ContentRules {
public:
    static void Check(const std::string& tableName, const TsvTable& source, std::span<const std::uint8_t> compiled,
                      RuleReport& report);
};
