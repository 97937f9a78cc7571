/*
 * Reads tab-separated source text into names, type codes and records, and writes them back. Parse
 * walks the text line by line: the first line that is not blank gives the names, the second the
 * types, and the rest become records. It carries on after a fault so that later lines are checked
 * too, and sets the ok flag from the number of faults added.
 */
#include "tools/tablec/TsvTable.h"

#include <set>

namespace {

// A line with n tabs gives n + 1 cells, empty ones included: "a<tab><tab>b" gives "a", "" and "b",
// and a tab at the end adds an empty last cell.
std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        cells.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return cells;
        start = tab + 1;
    }
}

}  // namespace

// A table built in code counts as usable from the start; neither this nor AddRow checks names,
// types or cell counts.
TsvTable::TsvTable(std::vector<std::string> names, std::string types)
    : names_(std::move(names)), types_(std::move(types)), ok_(true) {}

void TsvTable::AddRow(std::vector<std::string> cells) {
    rows_.push_back({static_cast<int>(rows_.size()) + 3, std::move(cells)});
}

TsvTable TsvTable::Parse(std::string_view text, RuleReport& report) {
    TsvTable table;
    // A UTF-8 byte order mark would otherwise become part of the first column's name.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::size_t faultsBefore = report.Count();
    int lineNumber = 0;
    int headerLines = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        // Counted before blank lines are skipped, so the numbers in faults match the file as an
        // editor shows it.
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Tested after the CR is dropped, so a blank line ending in CR LF is skipped as well. A
        // line of tabs alone is not blank and counts as a record.
        if (line.empty()) continue;
        std::vector<std::string> cells = SplitTabs(line);
        if (headerLines == 0) {
            table.names_ = std::move(cells);
            ++headerLines;
            std::set<std::string> seen;
            for (const std::string& name : table.names_) {
                if (name.empty()) report.Error(lineNumber, "a column has no name");
                if (!seen.insert(name).second) report.Error(lineNumber, "column \"" + name + "\" appears twice");
            }
            continue;
        }
        if (headerLines == 1) {
            ++headerLines;
            if (cells.size() != table.names_.size()) {
                report.Error(lineNumber, std::to_string(table.names_.size()) + " columns but " +
                                             std::to_string(cells.size()) + " type codes");
            }
            for (const std::string& code : cells) {
                if (code.size() != 1) {
                    report.Error(lineNumber, "type code \"" + code + "\" is not one character");
                    // The placeholder keeps one character for each cell, so later codes stay at
                    // the index of their column.
                    table.types_ += '?';
                } else {
                    table.types_ += code[0];
                }
            }
            continue;
        }
        if (cells.size() != table.names_.size()) {
            report.Error(lineNumber, "record has " + std::to_string(cells.size()) + " cells; the table has " +
                                         std::to_string(table.names_.size()) + " columns");
        }
        table.rows_.push_back({lineNumber, std::move(cells)});
    }
    // Empty text, or text of blank lines alone, ends up here too.
    if (headerLines < 2) report.Error(0, "the source needs a line of column names and a line of type codes");
    table.ok_ = report.Count() == faultsBefore;
    return table;
}

// Each line ends in LF; a byte order mark, CRs and blank lines of the parsed text do not come
// back.
std::string TsvTable::ToText() const {
    std::string out;
    const auto line = [&out](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) out += '\t';
            out += cells[i];
        }
        out += '\n';
    };
    line(names_);
    std::vector<std::string> codes;
    for (const char c : types_) codes.emplace_back(1, c);
    line(codes);
    for (const Row& row : rows_) line(row.cells);
    return out;
}
