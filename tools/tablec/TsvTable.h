#pragma once
// A table source as written in content/tables: tab-separated text, the first line the column names,
// the second their one-character type codes, then one record per line. Lines end in LF (a CR before it
// is dropped); blank lines are skipped; cells are taken exactly as written (no quoting), so a text
// cell holds no tab or line break. Backslash escapes in captions stay as written: the game resolves them.
#include <string>
#include <string_view>
#include <vector>

#include "tools/tablec/RuleReport.h"

class TsvTable {
public:
    struct Row {
        int line = 0;  // 1-based line in the source
        std::vector<std::string> cells;
    };

    // Parses `text`; faults go to `report` (and leave the table unusable: Ok() is false).
    static TsvTable Parse(std::string_view text, RuleReport& report);

    bool Ok() const { return ok_; }
    const std::vector<std::string>& names() const { return names_; }
    const std::string& types() const { return types_; }
    const std::vector<Row>& rows() const { return rows_; }

    // Writes the table back as source text.
    std::string ToText() const;

    // For building tables in code (the level generators, tests).
    TsvTable(std::vector<std::string> names, std::string types);
    void AddRow(std::vector<std::string> cells);

private:
    TsvTable() = default;

    std::vector<std::string> names_;
    std::string types_;
    std::vector<Row> rows_;
    bool ok_ = false;
};
