#pragma once
// The helix level generator: level texts of 20 floors, drawn by fixed rules from a seeded random
// stream of its own (so drawing levels never disturbs the game's shared random sequence). The same
// seed gives the same levels on every machine. tools/levelgen picks the shipped levels from its output;
// Helix_RootManager::RandomLevelData writes a fresh batch to the log.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace helix {

inline constexpr int kGeneratedLevelCount = 290;
inline constexpr int kGeneratedFloorCount = 20;

// Level `level` (0-based) of a batch, drawn from `random`.
std::string GenerateHelixLevel(int level, vt::RandomStream& random);
// A whole batch of 290 levels, numbered 0 to 289, from one seed.
std::vector<std::string> GenerateHelixLevels(std::uint32_t seed);

}  // namespace helix
