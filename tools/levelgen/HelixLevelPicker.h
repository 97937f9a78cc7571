#pragma once
// Makes the helix table: draws batches of levels with the generator from fixed seeds, keeps those
// whose every floor can be passed, rates them, and picks 100 spread evenly from the easiest to the
// hardest, in that order. The seeds are fixed, so the table can be made again exactly.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/tablec/TsvTable.h"

class HelixLevelPicker {
public:
    static constexpr int kLevels = 100;
    static constexpr std::array<std::uint32_t, 2> kSeeds = {20180611u, 20180612u};

    struct Candidate {
        std::uint32_t seed = 0;
        int draw = 0;  // number of the level in its batch
        std::string text;
        double rating = 0.0;
        int obstacles = 0;
        int swinging = 0;
    };

    // Every passable level of the batches, easiest first.
    static std::vector<Candidate> PassableCandidates();
    static TsvTable MakeTable();
};
