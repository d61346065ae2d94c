#include "game/arena/ArenaCheck.hpp"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/SceneFile.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/arena/ArenaLayout.hpp"
#include "game/arena/MasterLevelManager.hpp"
#include "game/arena/ShotPlanner.hpp"

namespace KaploshotArena {

namespace {

// The layout's objects go before the next one is built, so each layout is
// checked on its own. No physics step runs between layouts, so the physics
// world is told to let go of their colliders here; thousands of layouts would
// otherwise pile up in it.
void ClearLayout() {
  for (const char* tag : {"ball", "Player", "Opponent", "1Up"})
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag))
      engine::World::current().destroyImmediate(go);
  engine::Physics::SyncTransforms();
}

bool Winnable(MasterLevelManager& generator, int level) {
  generator.CreateLevelFor(level);
  // The layout holds copied values, so the scene objects can be cleared before the search begins.
  const ArenaLayout layout = ReadArenaLayout();
  ClearLayout();
  PlannerSettings settings;
  settings.firstGoal = true;
  settings.budget = 1 << 20;  // every candidate, to be sure none scores
  return PlanShot(layout, settings).scores();
}

std::string Share(const LevelCheck& row) {
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", row.winnable, row.layouts);
  return text;
}

std::string SeedList(const std::vector<std::uint64_t>& seeds) {
  std::string text;
  // The separator goes in only once there is text: seeds 3 and 7 give "3 7", and no seeds give
  // "-".
  for (std::uint64_t s : seeds) text += (text.empty() ? "" : " ") + std::to_string(s);
  return text.empty() ? "-" : text;
}

}  // namespace

std::vector<LevelCheck> CheckLevels(int from, int to, int seeds) {
  MasterLevelManager* generator = MasterLevelManager::GetInstance();
  std::vector<LevelCheck> rows;
  if (!generator) return rows;
  ClearLayout();
  // A range of 0 to 2 is checked as 1 to 2; when `to` lies below the raised start there are no
  // rows.
  from = std::max(1, from);
  for (int level = from; level <= to; ++level)
    rows.push_back({level, MasterLevelManager::LayoutKind(level), 0, 0, {}});
  // One run of the generator for each seed: the levels draw one after
  // another from the shared generator, as they do in a match.
  for (int seed = 1; seed <= seeds; ++seed) {
    // Seeding happens once per seed, not per level. To rebuild a layout listed as unwinnable,
    // start again from the same `from`, since the earlier levels take their draws first.
    engine::Random::Seed(static_cast<std::uint64_t>(seed));
    for (LevelCheck& row : rows) {
      ++row.layouts;
      if (Winnable(*generator, row.level))
        ++row.winnable;
      else
        row.unwinnableSeeds.push_back(static_cast<std::uint64_t>(seed));
    }
  }
  return rows;
}

bool PrintLevelChecks(const std::vector<LevelCheck>& rows, std::ostream& out) {
  out << "| level | layout | winnable | seeds without a winning shot |\n"
      << "|---|---|---|---|\n";
  // The same totals by kind of layout, in the order the kinds first come.
  std::vector<LevelCheck> kinds;
  std::set<std::string> lostRecords;
  for (const LevelCheck& row : rows) {
    out << "| " << row.level << " | " << row.kind << " | " << Share(row) << " | "
        << SeedList(row.unwinnableSeeds) << " |\n";
    auto kind = std::find_if(kinds.begin(), kinds.end(),
                             [&](const LevelCheck& k) { return k.kind == row.kind; });
    // The insertion may move the vector's storage, so the iterator is taken from its result. The
    // new entry starts at level 0 because that field serves as a counter here.
    if (kind == kinds.end()) kind = kinds.insert(kinds.end(), {0, row.kind, 0, 0, {}});
    ++kind->level;  // counts the levels of the kind
    kind->layouts += row.layouts;
    kind->winnable += row.winnable;
    // Only kinds whose name does not start with "random" count as authored records; the set lists
    // each of them once, however many levels used it.
    if (row.winnable < row.layouts && !row.kind.starts_with("random")) lostRecords.insert(row.kind);
  }
  int layouts = 0, winnable = 0;
  out << "\n| layout | levels | winnable |\n|---|---|---|\n";
  for (const LevelCheck& kind : kinds) {
    out << "| " << kind.kind << " | " << kind.level << " | " << Share(kind) << " |\n";
    layouts += kind.layouts;
    winnable += kind.winnable;
  }
  out << "\n" << winnable << " of " << layouts << " layouts have a winning shot.\n";
  for (const std::string& record : lostRecords)
    out << "The authored record " << record << " cannot always be won.\n";
  // Rows of 9/10 and 10/10 add up to 19 of 20, which gives false.
  return winnable == layouts;
}

int RunArenaCheck(int from, int to, int seeds, std::ostream& out) {
  try {
    engine::SceneManager::get().LoadSceneNow("Game");
  } catch (const engine::LoadError& e) {
    for (const auto& problem : e.problems()) engine::Log::Error("arena check: " + problem.str());
    return 1;
  }
  // This has to be tested before CheckLevels, which returns no rows without a generator; the sums
  // would then be 0 and 0, and the run would count as a success.
  if (!MasterLevelManager::GetInstance()) {
    engine::Log::Error("arena check: the arena scene \"Game\" has no level generator");
    return 1;
  }
  return PrintLevelChecks(CheckLevels(from, to, seeds), out) ? 0 : 1;
}

}  // namespace KaploshotArena
