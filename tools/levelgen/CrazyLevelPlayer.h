#pragma once
// Plays crazy levels (or helix levels) in the game itself: one headless run of the game per level and
// seed, each with a fresh profile in a folder of its own, the bot playing level N from the mode
// scene's start, several runs at a time. What a run's report says of its round is the level's result
// on that seed.
#include <csignal>
#include <string>
#include <vector>

#include "tools/tablec/CrazyLevelModel.h"

class CrazyLevelPlayer {
public:
    struct Run {
        int level = 0;
        unsigned seed = 0;      // 1..seeds
        unsigned gameSeed = 0;  // the seed the game ran with
        bool played = false;  // the run ended and its report held the level's round
        bool passed = false;
        int score = 0;
        int multiplier = 0;
        int extraBalls = 0;
        int floors = 0;  // helix: floors broken
        std::string error;  // why a run gave no result
    };

    // `game`: the game's executable; `plan`: "human" for a person's hand, "" for the exact bot;
    // `assets`: the assets folder the game plays with (empty: its own, beside it).
    CrazyLevelPlayer(std::string game, std::string plan, std::string assets = {})
        : game_(std::move(game)), plan_(std::move(plan)), assets_(std::move(assets)) {}
    // Plays the helix levels instead (levels still 0-based here, the table's pids; the game's plan
    // and report number them from 1).
    void PlayHelix() { helix_ = true; }
    // Every level plays on the game's seeds seedOffset + 1 .. seedOffset + seeds, the same for all.
    void ShareSeeds() { sharedSeeds_ = true; }

    // Plays each level of [first, last] (0-based, as the table numbers them) on seeds 1..seeds, at
    // most `jobs` runs at a time; the results come back ordered by level, then seed. Seed s of level n
    // runs the game with seed seedOffset + 1000 n + s. A run counts only when the game exits with 0
    // and its report holds the level's round. An interrupt (Ctrl-C, SIGTERM) stops the runs under
    // way, starts no more and removes their folders; Interrupted() then tells it.
    std::vector<Run> Play(int first, int last, int seeds, int jobs, unsigned seedOffset = 0) const;
    // A run still going after this many seconds is a game that hangs: it is stopped and gives no
    // result (a round takes well under a second; the game's own check ends a stuck bot's run).
    void SetRunLimit(double seconds) { runLimitSeconds_ = seconds; }

    // The crazy levels as the game with `assets` plays them (its compiled P_CrazyMode), by the
    // table's 0-based level. False, with why in `error`, when the table is missing, damaged or holds
    // a gap in its levels.
    static bool GameLevels(const std::string& assets, std::vector<CrazyTargets>& levels, std::string& error);
    // Why `game` cannot be started as the game; empty when it is an executable file.
    static std::string GameError(const std::string& game);
    static bool Interrupted();
    // While one lives, Ctrl-C and SIGTERM only mark the process interrupted (Play holds one), so
    // whoever made temporary files can still remove them.
    class InterruptCatcher {
    public:
        InterruptCatcher();
        ~InterruptCatcher();
        InterruptCatcher(const InterruptCatcher&) = delete;
        InterruptCatcher& operator=(const InterruptCatcher&) = delete;

    private:
        struct sigaction oldInt_ {};
        struct sigaction oldTerm_ {};
    };

private:
    std::string game_;
    std::string plan_;
    double runLimitSeconds_ = 600.0;
    bool helix_ = false;
    bool sharedSeeds_ = false;
    std::string assets_;
};
