/*
 * Turns played crazy rounds into a table and reads such a file back. kNames fixes the column order
 * for both directions: MakeTable writes its cells in that order, and Read refuses a table whose
 * names differ, then takes the cells by position. Read goes from raw text to a parsed table to
 * checked rows, and stops at the first fault it meets.
 */
#include "tools/levelgen/CrazyRoundFile.h"

#include <fstream>
#include <iterator>

#include "game/data/NumberText.h"

using excel2db_read::excel2db::NumberText;

namespace {

// The order is a contract: in Read, cells 0 to 4 fill CrazyTargets, 5 is the seed, 6 is passed and
// 7 is roundScore. A new column also needs a code in kTypes, a cell in MakeTable and room in
// Read's cells array.
const std::vector<std::string> kNames = {"score", "bonus", "combo", "tickets", "extraBall", "seed", "passed", "roundScore"};
const std::string kTypes = "iiiiiiii";

}  // namespace

TsvTable CrazyRoundFile::MakeTable(const std::vector<Round>& rounds) {
    TsvTable table(kNames, kTypes);
    for (const Round& r : rounds) {
        const CrazyTargets& t = r.targets;
        table.AddRow({std::to_string(t.score), std::to_string(t.bonus), std::to_string(t.combo), std::to_string(t.tickets),
                      std::to_string(t.extraBall), std::to_string(r.seed), r.passed ? "1" : "0", std::to_string(r.score)});
    }
    return table;
}

bool CrazyRoundFile::Read(const std::string& path, std::vector<Round>& rounds, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the file";
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    RuleReport report(path);
    const TsvTable table = TsvTable::Parse(text, report);
    if (!table.Ok()) {
        error = report.Text();
        while (!error.empty() && error.back() == '\n') error.pop_back();
        return false;
    }
    if (table.names() != kNames) {
        std::string names;
        for (const std::string& n : kNames) names += (names.empty() ? "" : " ") + n;
        error = path + ":1: not a file of played rounds (its columns must be: " + names + ")";
        return false;
    }
    // Rows gather here first, so that a fault on a later line leaves the caller's rounds
    // untouched.
    std::vector<Round> read;
    for (const TsvTable::Row& row : table.rows()) {
        // Gives back false so that a check can set the message and leave Read in one statement.
        const auto fault = [&](const std::string& what) {
            error = path + ":" + std::to_string(row.line) + ": " + what;
            return false;
        };
        int cells[8] = {};
        for (std::size_t c = 0; c < kNames.size(); ++c) {
            const auto v = NumberText::ParseInt(row.cells[c]);
            if (!v) return fault(kNames[c] + " \"" + row.cells[c] + "\" is not a whole number");
            cells[c] = *v;
        }
        Round r;
        r.targets = {cells[0], cells[1], cells[2], cells[3], cells[4]};
        // Lowest value of each target, in column order. A bonus of 1 is refused while a combo of 1
        // passes; 0 and -2 are refused for every target, since only -1 means not set.
        const int lowest[5] = {1, 2, 1, 1, 1};
        for (int c = 0; c < 5; ++c) {
            if (cells[c] != -1 && cells[c] < lowest[c]) {
                return fault(kNames[static_cast<std::size_t>(c)] + " " + std::to_string(cells[c]) + " is neither -1 (not set) nor a target of at least " +
                             std::to_string(lowest[c]));
            }
        }
        if (r.targets.Count() != 3) return fault("the level sets " + std::to_string(r.targets.Count()) + " targets, not three");
        // No level asks what a round cannot make: such a line is damage, and would pull the fit.
        if (!CrazyLevelModel::EasiestPlan(r.targets)) {
            return fault(r.targets.Describe() + " cannot all be met within " + std::to_string(CrazyLevelModel::kBalls) +
                         " balls: no level asks that");
        }
        // Must come before the cast below, which would turn -1 into the largest unsigned value.
        if (cells[5] < 0) return fault("seed " + std::to_string(cells[5]) + " is negative");
        if (cells[6] != 0 && cells[6] != 1) return fault("passed " + std::to_string(cells[6]) + " is neither 0 nor 1");
        r.seed = static_cast<unsigned>(cells[5]);
        r.passed = cells[6] == 1;
        r.score = cells[7];
        read.push_back(r);
    }
    // A table with no rows goes through the loop without a fault, so it has to be refused here.
    if (read.empty()) {
        error = path + ": no rounds in the file";
        return false;
    }
    rounds.insert(rounds.end(), read.begin(), read.end());
    return true;
}
