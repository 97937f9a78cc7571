/*
 * Chooses the helix levels by generating candidates, attaching measured pass rates to them and
 * picking one for each place. The rates file names a candidate by seed and draw and does not hold
 * its text, so MakeTable generates the levels again and ReadRates joins the two. Pick then goes
 * through the levels in order, each taking the best unused candidate, and sorts the result for
 * shipping. A generator that gave other levels for the same seeds would pair old rounds with new
 * levels, so the rates would have to be measured again.
 */
#include "tools/levelgen/HelixLevelPicker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "game/helix/HelixLevelAnalysis.h"
#include "game/helix/HelixLevelGenerator.h"
#include "game/helix/HelixLevelText.h"
#include "tools/tablec/RuleReport.h"

std::vector<HelixLevelPicker::Candidate> HelixLevelPicker::PassableCandidates() {
    std::vector<Candidate> candidates;
    for (const std::uint32_t seed : kSeeds) {
        const std::vector<std::string> batch = helix::GenerateHelixLevels(seed);
        for (std::size_t draw = 0; draw < batch.size(); ++draw) {
            std::string fault;
            const auto floors = helix::HelixLevelText::Parse(batch[draw], fault);
            if (!floors) throw std::logic_error("the generator wrote an unreadable level: " + fault);
            // Skipped levels still count in draw, which stays the index in the whole batch; the
            // rates file relies on that number.
            if (!helix::HelixLevelAnalysis::Passable(*floors)) continue;
            Candidate c{seed, static_cast<int>(draw), batch[draw], helix::HelixLevelAnalysis::Rating(*floors)};
            for (const auto& floor : *floors) {
                const helix::HelixFloorReport r = helix::HelixLevelAnalysis::AnalyseFloor(floor);
                c.obstacles += r.obstacles;
                c.swinging += r.swinging;
            }
            candidates.push_back(std::move(c));
        }
    }
    // Stable, so equal ratings keep the order of seed and draw. Pick settles full ties by this
    // order, so it bears on the final table.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rating < b.rating; });
    return candidates;
}

double HelixLevelPicker::AimedPassRate(int level) {
    constexpr double kFirst = 0.97, kLast = 0.15, kBend = 0.85;
    // Level 1 gives t = 0 and level 100 gives t = 1; levels outside take the nearer end. The
    // exponent below 1 makes the fall steeper at first: at level 50 the aim is about 0.52, where a
    // straight line would give 0.56.
    const double t = std::clamp(static_cast<double>(level - 1) / (kLevels - 1), 0.0, 1.0);
    return kFirst - (kFirst - kLast) * std::pow(t, kBend);
}

TsvTable HelixLevelPicker::RatesTable(const std::vector<Candidate>& candidates) {
    TsvTable table({"seed", "draw", "passed", "played", "exact_passed", "exact_played"}, "iiiiii");
    for (const Candidate& c : candidates) {
        table.AddRow({std::to_string(c.seed), std::to_string(c.draw), std::to_string(c.passed), std::to_string(c.played),
                      std::to_string(c.exactPassed), std::to_string(c.exactPlayed)});
    }
    return table;
}

// Rows are applied as they are read, so after a false return the candidates may hold the rounds of
// the lines before the fault. A candidate the table does not name keeps its counts as they were.
bool HelixLevelPicker::ReadRates(const TsvTable& table, std::vector<Candidate>& candidates, std::string& error) {
    if (table.names() != std::vector<std::string>{"seed", "draw", "passed", "played", "exact_passed", "exact_played"}) {
        error = "not a table of candidates' rounds (seed, draw, passed, played, exact_passed, exact_played)";
        return false;
    }
    // Holds pointers into candidates, so the vector must not grow or be reordered while the map is
    // in use.
    std::map<std::pair<std::uint32_t, int>, Candidate*> byName;
    for (Candidate& c : candidates) byName[{c.seed, c.draw}] = &c;
    for (const TsvTable::Row& row : table.rows()) {
        const std::string at = "line " + std::to_string(row.line) + ": ";
        long long v[6] = {};
        for (int i = 0; i < 6; ++i) {
            const std::string& cell = row.cells[static_cast<std::size_t>(i)];
            // Counts the characters stoll took: "12x" gives 2 of 3 and is refused. A number too
            // large throws and leaves 0. An empty cell would match 0 with its own size, hence the
            // separate test for it.
            std::size_t used = 0;
            try {
                v[i] = std::stoll(cell, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (cell.empty() || used != cell.size() || v[i] < 0) {
                error = at + "\"" + cell + "\" is not a whole number";
                return false;
            }
        }
        const auto it = byName.find({static_cast<std::uint32_t>(v[0]), static_cast<int>(v[1])});
        if (it == byName.end()) {
            error = at + "no passable candidate is seed " + std::to_string(v[0]) + " draw " + std::to_string(v[1]);
            return false;
        }
        if (v[2] > v[3] || v[4] > v[5]) {
            error = at + "more rounds passed than played";
            return false;
        }
        it->second->passed = static_cast<int>(v[2]);
        it->second->played = static_cast<int>(v[3]);
        it->second->exactPassed = static_cast<int>(v[4]);
        it->second->exactPlayed = static_cast<int>(v[5]);
    }
    return true;
}

// Greedy: a candidate taken by an early level is gone for the later ones, even where it would suit
// them better. The input is not changed; used marks what is taken by index.
std::vector<HelixLevelPicker::Candidate> HelixLevelPicker::Pick(const std::vector<Candidate>& measured) {
    std::vector<bool> used(measured.size(), false);
    // A candidate some of whose rounds gave no result (a bot that found no way down and stood still)
    // is not offered.
    // Nor one the exact bot did not pass on every seed: every level stays passable.
    int rounds = 0, exactRounds = 0;
    // The most rounds seen on any candidate stand for a full measurement, by which the loop below
    // tells who fell short.
    for (const Candidate& c : measured) {
        rounds = std::max(rounds, c.played);
        exactRounds = std::max(exactRounds, c.exactPlayed);
    }
    std::vector<Candidate> picked;
    for (int level = 1; level <= kLevels; ++level) {
        const double aim = AimedPassRate(level);
        // Among the candidates passed nearest the aim (to the round), the one whose rating is nearest a
        // rating that grows along the levels: the later levels hold more obstacles, where there are such
        // levels a person passes as often.
        const double ratingAim = kFirstRating + (kLastRating - kFirstRating) * (level - 1) / (kLevels - 1);
        // Smaller is better, and the pair compares rating only when the rounds tie. With an aim of
        // 0.52 and 40 rounds, 20 passed is 0.8 rounds off and 22 passed is 1.2 off; both round to
        // 1, so the rating decides.
        const auto key = [&](const Candidate& c) {
            return std::make_pair(std::lround(std::fabs(c.rate() - aim) * c.played), std::fabs(c.rating - ratingAim));
        };
        int best = -1;
        for (std::size_t i = 0; i < measured.size(); ++i) {
            const Candidate& c = measured[i];
            // Only levels some round was seen to pass, without obstacles only where allowed.
            if (used[i] || c.played < rounds || c.passed == 0 || c.exactPlayed < exactRounds || c.exactPassed < c.exactPlayed) {
                continue;
            }
            // Level 1 takes only levels without obstacles, levels 2 to 5 take either kind, and
            // from level 6 on at least one obstacle is required.
            if (level == 1 ? c.obstacles > 0 : level >= kFirstLevelToLose && c.obstacles == 0) continue;
            // Strictly less, so on a full tie the earlier candidate stays.
            if (best < 0 || key(c) < key(measured[static_cast<std::size_t>(best)])) best = static_cast<int>(i);
        }
        if (best < 0) throw std::logic_error("too few measured candidates for level " + std::to_string(level));
        used[static_cast<std::size_t>(best)] = true;
        picked.push_back(measured[static_cast<std::size_t>(best)]);
    }
    // Shipped from the most often passed to the least, those without obstacles first (the first level
    // stays the one it was; they were picked only for the first five).
    std::stable_sort(picked.begin() + 1, picked.end(), [](const Candidate& a, const Candidate& b) {
        if ((a.obstacles == 0) != (b.obstacles == 0)) return a.obstacles == 0;
        // Exact comparison works here: the picked candidates all played the same number of rounds,
        // so equal passes give identical rates.
        if (a.rate() != b.rate()) return a.rate() > b.rate();
        return a.obstacles < b.obstacles;
    });
    return picked;
}

TsvTable HelixLevelPicker::MakeTable(const std::vector<Candidate>& picked) {
    TsvTable table({"pid", "levelData", "Document"}, "iss");
    for (std::size_t level = 0; level < picked.size(); ++level) {
        const Candidate& c = picked[level];
        // The aim in the note is that of the place the level ships in, which after Pick's sort may
        // differ from the one it was picked for. The note counts levels from 1, while pid counts
        // from 0. snprintf cuts a longer note to fit.
        char note[240];
        std::snprintf(note, sizeof note,
                      "Level %zu: %d obstacle%s (%d swinging), rating %.2f; passed %d of %d rounds by hand (aim %.0f %%); "
                      "seed %u, draw %d",
                      level + 1, c.obstacles, c.obstacles == 1 ? "" : "s", c.swinging, c.rating, c.passed, c.played,
                      100.0 * AimedPassRate(static_cast<int>(level) + 1), c.seed, c.draw);
        table.AddRow({std::to_string(level), c.text, note});
    }
    return table;
}

// The file is read and parsed before the candidates are generated, so a bad path or table fails
// early. Any fault throws, and no partial table is returned.
TsvTable HelixLevelPicker::MakeTable(const std::string& ratesPath) {
    std::ifstream in(ratesPath, std::ios::binary);
    if (!in) throw std::runtime_error(ratesPath + ": cannot read the candidates' rounds");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    RuleReport report(ratesPath);
    const TsvTable rates = TsvTable::Parse(text, report);
    if (!report.Ok()) throw std::runtime_error(report.Text());
    std::vector<Candidate> candidates = PassableCandidates();
    std::string error;
    if (!ReadRates(rates, candidates, error)) throw std::runtime_error(ratesPath + ": " + error);
    return MakeTable(Pick(candidates));
}
