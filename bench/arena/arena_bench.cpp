// What the arena bot spends on one shot: planning it for the layouts of
// levels 1 to 100 (five seeds each), and a single simulated shot.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Register.hpp"
#include "engine/audio/Register.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Register.hpp"
#include "engine/render/Register.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Register.hpp"
#include "game/arena/ArenaLayout.hpp"
#include "game/arena/MasterLevelManager.hpp"
#include "game/arena/Register.hpp"
#include "game/arena/ShotPlanner.hpp"
#include "game/arena/ShotSimulator.hpp"
#include "game/core/Register.hpp"
#include "game/services/Register.hpp"
#include "game/shell/Register.hpp"

namespace {

using namespace KaploshotArena;

// The layouts the generator builds for levels 1 to 100 with seeds 1 to 5.
const std::vector<ArenaLayout>& Layouts() {
  // Built on the first call and kept for the whole process. The benchmarks call this before their
  // timed loops, so the set-up is not measured.
  static const std::vector<ArenaLayout> layouts = [] {
    engine::Log::SetConsole(engine::Log::ConsoleFormat::Off);
    // The scene's components are made through this registry, so the types are registered before
    // the scene loads.
    auto& registry = engine::ComponentRegistry::instance();
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterAnimComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterUiComponents(registry);
    engine::RegisterRenderComponents(registry);
    RegisterCoreComponents(registry);
    RegisterServicesComponents(registry);
    RegisterShellComponents(registry);
    RegisterArenaComponents(registry);
    std::string folder = (std::filesystem::temp_directory_path() / "homeday-bench-XXXXXX").string();
    // mkdtemp fills in the X's inside the string itself, so folder then names the new, empty
    // directory that the prefs open in.
    if (!mkdtemp(folder.data())) std::abort();
    engine::Prefs::open(folder);
    engine::World::Reset();
    engine::SceneManager::get().LoadSceneNow("Game");
    MasterLevelManager& generator = *MasterLevelManager::GetInstance();
    std::vector<ArenaLayout> out;
    for (int level = 1; level <= 100; ++level)
      for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        // Seeding again for each layout makes it depend on its own level and seed, not on how many
        // random numbers the earlier ones drew.
        engine::Random::Seed(seed);
        generator.CreateLevelFor(level);
        // Layouts are stored level by level, so level L with seed S is at index (L - 1) * 5 + S -
        // 1, 500 in all. The layout is read before the objects below are destroyed.
        out.push_back(ReadArenaLayout());
        // Clears the objects with these tags at once, without waiting for a frame that this loop
        // never steps, so they are gone before the next level is built.
        for (const char* tag : {"ball", "Player", "Opponent", "1Up"})
          for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag))
            engine::World::current().destroyImmediate(go);
      }
    return out;
  }();
  return layouts;
}

// One plan as the bot makes it, cycling through the layouts.
void BM_PlanAShot(benchmark::State& state) {
  const std::vector<ArenaLayout>& layouts = Layouts();
  std::size_t i = 0;
  long long simulated = 0;
  for (auto _ : state) {
    const Plan plan = PlanShot(layouts[i++ % layouts.size()]);
    simulated += plan.simulated;
    benchmark::DoNotOptimize(plan);
  }
  // kAvgIterations divides the sum by the number of iterations, which gives the mean shots per
  // plan.
  state.counters["shots_per_plan"] =
      benchmark::Counter(static_cast<double>(simulated), benchmark::Counter::kAvgIterations);
}
// 500 iterations match the 100 * 5 layouts, so a run plans each layout once and the mean is not
// weighted towards the early levels.
BENCHMARK(BM_PlanAShot)->Unit(benchmark::kMillisecond)->Iterations(500);

// The layout of those whose plan tries the most shots.
void BM_PlanTheHardestLayout(benchmark::State& state) {
  const std::vector<ArenaLayout>& layouts = Layouts();
  const ArenaLayout* hardest = &layouts.front();
  int most = 0;
  // Plans every layout once, outside the timed loop. The strict comparison keeps the first layout
  // on a tie.
  for (const ArenaLayout& layout : layouts)
    if (const int simulated = PlanShot(layout).simulated; simulated > most) {
      most = simulated;
      hardest = &layout;
    }
  for (auto _ : state) benchmark::DoNotOptimize(PlanShot(*hardest));
  // Taken from the search above, not counted in the timed loop.
  state.counters["shots_per_plan"] = most;
}
BENCHMARK(BM_PlanTheHardestLayout)->Unit(benchmark::kMillisecond);

// One shot simulated for the whole time a shot has to score.
void BM_SimulateAShot(benchmark::State& state) {
  // Index 250 is level 51 with seed 1.
  const ArenaLayout& layout = Layouts()[50 * 5];  // an insane layout
  // Built once outside the loop, so that only run() is timed.
  const ShotSimulator sim(layout, StepsWithin(layout, 4.9f));
  const Shot shot{layout.players().front(), {3, 0}};
  for (auto _ : state) benchmark::DoNotOptimize(sim.run(shot));
}
BENCHMARK(BM_SimulateAShot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
