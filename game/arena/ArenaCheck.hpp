#pragma once
// The solvability check of the arena's levels: for each seed, the shared
// random generator is seeded and the levels of a range are built one after
// another, exactly as the level generator builds them in the arena scene,
// and the shot planner searches every layout for a shot that scores.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace KaploshotArena {

struct LevelCheck {
  int level = 0;
  std::string kind;  // "random insane", "HardLevelStructure[2]"...
  int layouts = 0;
  int winnable = 0;
  std::vector<std::uint64_t> unwinnableSeeds;
};

// Needs the arena scene loaded (its generator builds the layouts); seeds
// run from 1 to `seeds`, and levels below 1 are left out. Leaves the random
// generator where the last layout left it.
std::vector<LevelCheck> CheckLevels(int from, int to, int seeds);

// The table: level, generator kind, the share of winnable layouts and the
// seeds of those that are not; then the authored records that cannot be won.
// True when every layout can be won.
bool PrintLevelChecks(const std::vector<LevelCheck>& rows, std::ostream& out);

// `homeday --arena-check FROM TO --seeds K`: loads the arena scene, checks
// and prints; exit status 0 when every layout can be won, 1 otherwise.
int RunArenaCheck(int from, int to, int seeds, std::ostream& out);

}  // namespace KaploshotArena
