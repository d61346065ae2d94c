// The steady-state frame of the main menu, a family level and the arena:
// time per frame, game seconds per wall second and heap allocations per
// frame (counted by replacing the global allocation functions).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <sstream>

#include "app/Modules.hpp"
#include "app/runner/Runner.hpp"
#include "app/runner/Script.hpp"
#include "app/runner/Transcript.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/Assets.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/DataFolder.hpp"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return ::operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using namespace homeday;

// Plays `script` (scenario lines) from a fresh world and store, then warms
// up for `warmSeconds`, so the frames measured are the steady state.
void Prepare(const std::string& script, double warmSeconds) {
  engine::World::Reset();
  engine::Random::Seed(1);
  engine::Log::SetConsole(engine::Log::ConsoleFormat::Off);
  static bool registered = false;
  if (!registered) {
    const auto data = std::filesystem::temp_directory_path() / "homeday-bench-game";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::SetDataFolder(data);
    engine::SetAssetsFolder(HOMEDAY_ASSETS);
    RegisterModuleComponents(engine::ComponentRegistry::instance());
    engine::SceneManager::get().loadBuildList();
    registered = true;
  }
  static std::ostringstream sink;
  static runner::Transcript transcript(sink, runner::TranscriptFormat::JsonLines);
  static const runner::Capabilities caps = ModuleCapabilities();
  const auto lines = runner::ParseScript(script, "bench");
  if (runner::Runner(transcript, caps).run(lines) != 0)
    std::cerr << "bench_game: the set-up script did not hold:\n" << sink.str() << '\n';
  for (long long i = runner::FramesFor(warmSeconds); i > 0; --i) runner::StepFrame();
  sink.str({});
}

void MeasureFrames(benchmark::State& state) {
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = gAllocations.load(std::memory_order_relaxed);
    runner::StepFrame();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  // Simulated seconds played per second of wall time.
  state.counters["game_s_per_s"] =
      benchmark::Counter(frames * runner::kFrameSeconds, benchmark::Counter::kIsRate);
  engine::World::Reset();
}

void BM_MainMenuFrame(benchmark::State& state) {
  Prepare("scene MainMenu\n", 5);
  MeasureFrames(state);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

// Family level 1 past its intro, the clock and the story running.
constexpr const char* kFamilyLevel =
    "set pref int SelectedLevel 1\nscene GamePlayChnageovu\nwait 2\ntap SkipIntroButton\n"
    "wait 1\ntap StartButton\n";

void BM_FamilyLevelFrame(benchmark::State& state) {
  Prepare(kFamilyLevel, 5);
  MeasureFrames(state);
}
BENCHMARK(BM_FamilyLevelFrame)->Unit(benchmark::kMicrosecond);

// An arena level waiting for the player's shot.
void BM_ArenaFrame(benchmark::State& state) {
  Prepare("scene Game\n", 5);
  MeasureFrames(state);
}
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
