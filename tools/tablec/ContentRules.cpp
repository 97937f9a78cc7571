/*
 * Picks the checks for one table by its name. The three known tables are loaded from the compiled
 * bytes by their managers and go on to their own rules only if the load succeeds without a logged
 * error; any other table just has its source scanned for repeated pids. The error log is shared
 * state, so it is emptied around each load.
 */
#include "tools/tablec/ContentRules.h"

#include <set>

#include "engine/core/Log.h"
#include "game/data/CrazyModeDataManager.h"
#include "game/data/HelixModeDataManager.h"
#include "game/data/LanguageInfoDataManager.h"
#include "tools/tablec/CrazyModeRules.h"
#include "tools/tablec/HelixModeRules.h"
#include "tools/tablec/LanguageInfoRules.h"

namespace {

// Loads the compiled bytes with the game's own manager; every error the game would log is a fault.
template <class Manager>
bool LoadAsTheGameDoes(Manager& manager, std::span<const std::uint8_t> compiled, RuleReport& report) {
    // Errors left over from earlier work would otherwise be blamed on this table.
    vt::Log::clearErrors();
    const bool loaded = manager.InitHashDataFromBytes(compiled);
    for (const std::string& line : vt::Log::errors()) report.Error(0, "the game would log: " + line);
    // Read this before the log is cleared again, or the result would ignore what was logged.
    const bool clean = vt::Log::errors().empty();
    vt::Log::clearErrors();
    return loaded && clean;
}

}  // namespace

void ContentRules::Check(const std::string& tableName, const TsvTable& source, std::span<const std::uint8_t> compiled,
                         RuleReport& report) {
    if (tableName == "P_CrazyMode") {
        CrazyModeDataManager manager;
        if (LoadAsTheGameDoes(manager, compiled, report)) CrazyModeRules::Check(manager.GetBeanList(), source, report);
    } else if (tableName == "P_HelixMode") {
        HelixModeDataManager manager;
        if (LoadAsTheGameDoes(manager, compiled, report)) HelixModeRules::Check(manager.GetBeanList(), source, report);
    } else if (tableName == "P_LanguageInfo") {
        LanguageInfoDataManager manager;
        if (LoadAsTheGameDoes(manager, compiled, report)) LanguageInfoRules::Check(manager.GetBeanList(), source, report);
    } else {
        const auto& names = source.names();
        for (std::size_t c = 0; c < names.size(); ++c) {
            if (names[c] != "pid") continue;
            std::set<std::string> seen;
            for (const TsvTable::Row& row : source.rows()) {
                // Rows too short to reach the column are skipped. For pids 1, 2, 1 the third row
                // is reported, not the first.
                if (c < row.cells.size() && !seen.insert(row.cells[c]).second) {
                    report.Error(row.line, "pid " + row.cells[c] + " appears twice");
                }
            }
        }
    }
}
