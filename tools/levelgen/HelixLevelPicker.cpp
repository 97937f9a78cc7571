/*
 * Turns the generator's level texts into a table ordered by rating. PassableCandidates parses each
 * text, drops the levels that cannot be passed and sorts the rest; MakeTable then takes kLevels of
 * them at even steps through that order, so the first row is the lowest-rated candidate and the
 * last row the highest.
 */
#include "tools/levelgen/HelixLevelPicker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "game/helix/HelixLevelAnalysis.h"
#include "game/helix/HelixLevelGenerator.h"
#include "game/helix/HelixLevelText.h"

std::vector<HelixLevelPicker::Candidate> HelixLevelPicker::PassableCandidates() {
    std::vector<Candidate> candidates;
    for (const std::uint32_t seed : kSeeds) {
        const std::vector<std::string> batch = helix::GenerateHelixLevels(seed);
        for (std::size_t draw = 0; draw < batch.size(); ++draw) {
            std::string fault;
            const auto floors = helix::HelixLevelText::Parse(batch[draw], fault);
            if (!floors) throw std::logic_error("the generator wrote an unreadable level: " + fault);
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
    // Equal ratings keep their seed and draw order, so ties come out the same way each time the
    // table is made.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rating < b.rating; });
    return candidates;
}

TsvTable HelixLevelPicker::MakeTable() {
    const std::vector<Candidate> candidates = PassableCandidates();
    // With at least kLevels candidates the step between ranks below is 1 or more, so no candidate
    // is picked twice.
    if (static_cast<int>(candidates.size()) < kLevels) throw std::logic_error("too few passable levels to pick from");
    TsvTable table({"pid", "levelData", "Document"}, "iss");
    const double last = static_cast<double>(candidates.size() - 1);
    for (int level = 0; level < kLevels; ++level) {
        // The spacing is by rank, not by rating: with 298 candidates last is 297, so level 1 takes
        // rank 3, level 50 rank 150 and level 99 rank 297.
        const auto rank = static_cast<std::size_t>(std::lround(level * last / (kLevels - 1)));
        const Candidate& c = candidates[rank];
        char note[200];
        std::snprintf(note, sizeof note, "Level %d: %d obstacle%s (%d swinging), rating %.2f; seed %u, draw %d", level + 1,
                      c.obstacles, c.obstacles == 1 ? "" : "s", c.swinging, c.rating, c.seed, c.draw);
        table.AddRow({std::to_string(level), c.text, note});
    }
    return table;
}
