/*
 * Plays the chosen levels once per seed, gathers each level's results in one tally, and turns the
 * tallies into printed violations, a table and an exit status. Levels run one after another, and
 * the table comes last.
 */
#include "app/stray/StrayBot.hpp"

#include <iomanip>
#include <ostream>
#include <vector>

#include "app/stray/StrayPlay.hpp"
#include "game/family/FamilyLevels.hpp"

namespace homeday::stray {
namespace {

void PrintTable(const std::vector<std::pair<int, Tally>>& levels, std::ostream& out) {
  out << "level  plays  early completions  no way forward  payments not one +500  "
         "moved while paused  time-up after last  finished\n";
  // setw holds for one output only, so a result such as 3/4 is joined into a single string to fill
  // its column.
  for (const auto& [level, t] : levels)
    out << std::setw(5) << level << std::setw(7) << t.plays << std::setw(19) << t.earlyCompletions
        << std::setw(16) << t.noWayForward << std::setw(23) << t.badPayments << std::setw(20)
        << t.movedWhilePaused << std::setw(20) << t.timeUpAfterLast << std::setw(10)
        << (std::to_string(t.finished) + "/" + std::to_string(t.plays)) << '\n';
}

bool Clean(const Tally& t) {
  return t.violations.empty() && t.finished == t.plays;
}

}  // namespace

int RunStray(int level, int seeds, const runner::Capabilities& caps, std::ostream& out) {
  const int from = level < 0 ? 0 : level;
  const int to = level < 0 ? family::kFamilyLevelCount - 1 : level;
  std::vector<std::pair<int, Tally>> levels;
  bool clean = true;
  for (int l = from; l <= to; ++l) {
    Tally tally;
    // The plays of a level add to the same tally. A play that gets stuck ends inside Run, so the
    // next seed still runs.
    for (int seed = 1; seed <= seeds; ++seed) StrayPlay(l, seed, caps, tally).Run();
    for (const std::string& v : tally.violations) out << "violation: " << v << '\n';
    clean = clean && Clean(tally);
    // Moved only after its violations are printed and judged.
    levels.emplace_back(l, std::move(tally));
  }
  PrintTable(levels, out);
  return clean ? 0 : 1;
}

}  // namespace homeday::stray
