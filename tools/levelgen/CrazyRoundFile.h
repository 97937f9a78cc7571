#pragma once
// Crazy rounds played on sets of targets, as `levelgen sample` writes them and `levelgen fit` reads
// them: a table source (names, type codes, one round a line) with the columns
//   score bonus combo tickets extraBall   the level's targets, -1 where it sets none
//   seed                                  the seed the game ran with (to play the round again)
//   passed                                1 when the round met every target, else 0
//   roundScore                            what the round scored
#include <string>
#include <vector>

#include "tools/tablec/CrazyLevelModel.h"
#include "tools/tablec/TsvTable.h"

class CrazyRoundFile {
public:
    struct Round {
        CrazyTargets targets;
        unsigned seed = 0;
        bool passed = false;
        int score = 0;
    };

    static TsvTable MakeTable(const std::vector<Round>& rounds);
    // Adds the rounds of `path` to `rounds`. False, with "FILE:LINE: what is wrong" in `error`, when
    // the file cannot be read, is not such a table, holds a bad cell, a level that does not set
    // exactly three targets or whose targets no round can meet, or holds no round at all; `rounds`
    // is then left as it was.
    static bool Read(const std::string& path, std::vector<Round>& rounds, std::string& error);
};
