// The steady-state frame of the main menu, each family level and the arena:
// time per frame, game seconds per wall second and heap allocations per
// frame. Allocations are counted at the C allocator (malloc and its kin are
// replaced by counting wrappers around glibc's own), so Bullet's, the C++
// library's and operator new's all count. With HOMEDAY_BENCH_ALLOC_TRACE set
// in the environment, each allocation in a measured frame prints its call
// stack to stderr ("allocation in a frame:" and one line per caller), to find
// where a frame goes to the heap.

#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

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
bool gTracing = false;  // measuring, and the trace was asked for
bool gInTrace = false;  // the stack is being printed (which may allocate itself)

void TraceAllocation() {
  gInTrace = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  constexpr char kHeading[] = "allocation in a frame:\n";
  if (write(STDERR_FILENO, kHeading, sizeof kHeading - 1) > 0)
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
  gInTrace = false;
}

void Count() {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (gTracing && !gInTrace) TraceAllocation();
}
}  // namespace

// glibc's allocator under its internal names.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) {
  Count();
  return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
  Count();
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
  Count();
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  void* p = memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void free(void* p) {
  __libc_free(p);
}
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
  gTracing = std::getenv("HOMEDAY_BENCH_ALLOC_TRACE") != nullptr;
  for (auto _ : state) {
    const long long before = gAllocations.load(std::memory_order_relaxed);
    runner::StepFrame();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
  }
  gTracing = false;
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

// A family level (the argument) chosen as the level menu chooses it, past
// its intro panel, the clock and the story running, the player idle.
std::string FamilyLevel(long long level) {
  return "set static LevelSelectionHandler.Level_No " + std::to_string(level) +
         "\nscene GamePlayChnageovu\nuntil active ObjectivePanel == true max 60\n"
         "tap StartButton\n";
}

void BM_FamilyLevelFrame(benchmark::State& state) {
  Prepare(FamilyLevel(state.range(0)), 5);
  MeasureFrames(state);
}
BENCHMARK(BM_FamilyLevelFrame)->ArgName("level")->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// An arena level waiting for the player's shot.
void BM_ArenaFrame(benchmark::State& state) {
  Prepare("scene Game\n", 5);
  MeasureFrames(state);
}
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
