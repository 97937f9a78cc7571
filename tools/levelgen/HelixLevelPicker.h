#pragma once
// Makes the helix table: draws batches of levels with the generator from fixed seeds, keeps those
// whose every floor can be passed, and picks 100 of them by how often a person passes them. Every
// candidate was played by the human bot (levelgen helix-sample); its share of rounds passed is kept
// in a committed file (HelixCandidateRates.tsv), beside the exact bot's rounds on the game's seeds
// 1 to 3, and each level takes the unused candidate passed nearest the rate the designer aims at for
// its place, among those the exact bot passed on every seed. The seeds and the file are fixed, so the
// table can be made again exactly.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/tablec/TsvTable.h"

class HelixLevelPicker {
public:
    static constexpr int kLevels = 100;
    static constexpr int kBlock = 10;
    // Levels before this one may be without obstacles (the first one always is); every later level
    // has at least one, so that it can be lost.
    static constexpr int kFirstLevelToLose = 6;
    // The ratings the levels lean toward, first to last, among candidates a person passes as often.
    static constexpr double kFirstRating = 2.0;
    static constexpr double kLastRating = 12.0;
    static constexpr std::array<std::uint32_t, 4> kSeeds = {20180611u, 20180612u, 20180613u, 20180614u};

    struct Candidate {
        std::uint32_t seed = 0;
        int draw = 0;  // number of the level in its batch
        std::string text;
        double rating = 0.0;
        int obstacles = 0;
        int swinging = 0;
        int passed = 0;  // rounds the human bot passed, of
        int played = 0;  // rounds played
        int exactPassed = 0;  // rounds the exact bot passed, of
        int exactPlayed = 0;  // rounds it played (on the game's seeds 1, 2, 3, ...)
        double rate() const { return played > 0 ? static_cast<double>(passed) / played : 0.0; }
    };

    // Every passable level of the batches, easiest first by rating.
    static std::vector<Candidate> PassableCandidates();
    // The share of rounds the designer aims a person to pass at `level` (1 to 100): from 97 % at the
    // first to 15 % at the last, falling a little faster early on.
    static double AimedPassRate(int level);

    // The candidates' measured rounds as a table (seed, draw, passed, played, exact_passed,
    // exact_played).
    static TsvTable RatesTable(const std::vector<Candidate>& candidates);
    // Puts the rounds of `table` (as RatesTable writes it) on the candidates it names. False, with why
    // in `error`, when it is not such a table or names a candidate that does not exist.
    static bool ReadRates(const TsvTable& table, std::vector<Candidate>& candidates, std::string& error);

    // The 100 levels picked from measured candidates, in the order they ship. Throws when too few
    // candidates fit.
    static std::vector<Candidate> Pick(const std::vector<Candidate>& measured);
    static TsvTable MakeTable(const std::vector<Candidate>& picked);
    // The table from the committed rates file at `ratesPath`; throws when it cannot be read.
    static TsvTable MakeTable(const std::string& ratesPath);
};
