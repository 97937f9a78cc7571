#pragma once
// Plays every helix candidate the picker chooses from in the game itself (levelgen helix-sample), so
// that the shipped levels can be picked by how often a person passes them. The candidates go into a
// copy of the game's assets whose helix table holds 100 of them at a time (the rows after the last
// repeat it); the candidate in row r of table t plays on the game's seeds
// kSeedBase + kSeedsPerTable t + 1000 r + s, s from 1, apart from the seeds levelgen helix-play uses.
#include <string>
#include <vector>

#include "tools/levelgen/HelixLevelPicker.h"

class HelixSampler {
public:
    static constexpr unsigned kSeedBase = 1000000;
    static constexpr unsigned kSeedsPerTable = 100000;

    struct Result {
        int failures = 0;   // runs that gave no result (named on stderr)
        std::string error;  // why nothing could be played (the rounds are then not counted)
    };
    // Plays each candidate on seeds 1..seeds with `plan` ("human", or "" for the exact bot) and sets its
    // `passed` and `played`; then with the exact bot on the game's seeds 1..exactSeeds and sets its
    // `exactPassed` and `exactPlayed`.
    static Result Play(std::vector<HelixLevelPicker::Candidate>& candidates, const std::string& game,
                       const std::string& plan, const std::string& assets, int seeds, int exactSeeds, int jobs);
};
