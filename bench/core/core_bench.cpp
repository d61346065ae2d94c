// Frame-loop costs: Update dispatch, timed sequences, loading plus
// instantiating a large scene, and tearing down a scene full of waiting
// sequences. The first three are the Homeday halves of the peer workloads
// (bench/peer), with the same counts and the same work per call.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/Assets.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneManager.hpp"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;

// What the peer's script does in _process: count.
class Updater : public Behaviour {
  HOMEDAY_COMPONENT(Updater)
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

// The same, reading the frame time as most game Updates do.
class TimedUpdater : public Updater {
  HOMEDAY_COMPONENT(TimedUpdater)
 public:
  float elapsed = 0;
  void Update() override {
    ++ticks;
    elapsed += Time::deltaTime();
  }
};

// A behaviour with no per-frame hook, as most of a level's are.
class Idle : public Behaviour {
  HOMEDAY_COMPONENT(Idle)
 public:
  int started = 0;
  void Start() override { ++started; }
};

class Counter : public Behaviour {
  HOMEDAY_COMPONENT(Counter)
 public:
  int ticks = 0;
  float speed = 1;
  void Update() override { ++ticks; }
  void reflect(Visitor& v) override {
    v.field("ticks", ticks);
    v.field("speed", speed);
  }
};

void Quiet() {
  World::Reset();
  Log::SetConsole(Log::ConsoleFormat::Off);
}

// A counter that reads as seconds per item (shown in ns).
benchmark::Counter PerItem(double items) {
  return benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Runs whole frames after the first (Start) and reports the frame's time over
// the updates the counting behaviours made; the world is reset afterwards.
void MeasureUpdates(benchmark::State& state, const std::vector<Updater*>& updaters) {
  World::current().step(kFrame);  // Start
  for (Updater* u : updaters) u->ticks = 0;
  for (auto _ : state) World::current().step(kFrame);
  long long updates = 0;
  for (Updater* u : updaters) updates += u->ticks;
  state.counters["ns_per_update"] = PerItem(static_cast<double>(updates));
  World::Reset();
}

// 10,000 objects, each with a behaviour whose Update counts: whole frames;
// ns_per_update is the frame's time over the updates it made.
void BM_Update10000(benchmark::State& state) {
  Quiet();
  const int n = static_cast<int>(state.range(0));
  std::vector<Updater*> updaters;
  for (int i = 0; i < n; ++i) updaters.push_back(GameObject::Create("U")->AddComponent<Updater>());
  MeasureUpdates(state, updaters);
}
BENCHMARK(BM_Update10000)->Arg(10000);

// The same 10,000 objects, each Update reading the frame time.
void BM_UpdateReadingFrameTime10000(benchmark::State& state) {
  Quiet();
  std::vector<Updater*> updaters;
  for (int i = 0; i < 10000; ++i)
    updaters.push_back(GameObject::Create("U")->AddComponent<TimedUpdater>());
  MeasureUpdates(state, updaters);
}
BENCHMARK(BM_UpdateReadingFrameTime10000);

// The same 10,000 objects among 90,000 behaviours that override no hook:
// what a frame costs is what updates, not what exists.
void BM_Update10000Among100000(benchmark::State& state) {
  Quiet();
  std::vector<Updater*> updaters;
  for (int i = 0; i < 100000; ++i) {
    GameObject* go = GameObject::Create("B");
    if (i % 10 == 0)
      updaters.push_back(go->AddComponent<Updater>());
    else
      go->AddComponent<Idle>();
  }
  MeasureUpdates(state, updaters);
}
BENCHMARK(BM_Update10000Among100000);

Sequence EveryTenthOfASecond(long long& resumes) {
  for (;;) {
    co_await WaitForSeconds{0.1f};
    ++resumes;
  }
}

// 10,000 sequences that each wait 0.1 s, over and over: time per frame and
// per resume.
void BM_TimedSequences10000(benchmark::State& state) {
  Quiet();
  const int n = static_cast<int>(state.range(0));
  long long resumes = 0;
  std::vector<Idle*> hosts;
  for (int i = 0; i < n; ++i) {
    auto* host = GameObject::Create("Host")->AddComponent<Idle>();
    host->StartSequence("tick", EveryTenthOfASecond(resumes));
  }
  for (auto _ : state) World::current().step(kFrame);
  state.counters["ns_per_resume"] = PerItem(static_cast<double>(resumes));
  state.counters["resumes_per_frame"] =
      static_cast<double>(resumes) / static_cast<double>(state.iterations());
  World::Reset();
}
BENCHMARK(BM_TimedSequences10000)->Arg(10000)->Unit(benchmark::kMicrosecond);

Sequence WaitLong() {
  co_await WaitForSeconds{1e6f};
}

// 10,000 sequences that do not come due: a frame should not see them.
void BM_WaitingSequences10000(benchmark::State& state) {
  Quiet();
  auto* host = GameObject::Create("Host")->AddComponent<Idle>();
  for (int i = 0; i < 10000; ++i) host->StartSequence("wait", WaitLong());
  for (auto _ : state) World::current().step(kFrame);
  World::Reset();
}
BENCHMARK(BM_WaitingSequences10000)->Unit(benchmark::kMicrosecond);

// 100,000 waiting sequences on 1,000 objects of a scene; the time is the
// unload and the frame that frees them.
void BM_TeardownWaitingSequences(benchmark::State& state) {
  Quiet();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    World& world = World::current();
    Scene& scene = world.createScene("Doomed", -1);
    for (int i = 0; i < 1000; ++i) {
      auto* host = world.createObject("Host", &scene)->AddComponent<Idle>();
      for (int k = 0; k < n / 1000; ++k) host->StartSequence("wait", WaitLong());
    }
    state.ResumeTiming();
    world.unloadScene(scene);
    world.step(kFrame);
  }
  World::Reset();
}
BENCHMARK(BM_TeardownWaitingSequences)->Arg(100000)->Unit(benchmark::kMillisecond);

// A scene file of `count` objects with a component each, loaded, built and
// made live; `hierarchy` nests half of them one level down.
void WriteScene(const std::filesystem::path& file, int count, bool hierarchy) {
  std::ofstream f(file);
  f << "{\"objects\": [";
  const int roots = hierarchy ? count / 2 : count;
  for (int i = 0; i < roots; ++i) {
    f << (i ? "," : "") << "{\"name\": \"Node" << i << "\", \"transform\": {\"position\": [" << i
      << ", 0, 0]}, \"components\": [{\"type\": \"Counter\", \"speed\": 2}]";
    if (hierarchy)
      f << ", \"children\": [{\"name\": \"Child\", \"components\": [{\"type\": \"Counter\"}]}]";
    f << "}";
  }
  f << "]}";
}

// Arguments: objects in the file, and whether half of them are children.
void BM_LoadScene(benchmark::State& state) {
  const bool hierarchy = state.range(1) != 0;
  ComponentRegistry::instance().add<Counter>();
  const auto dir = std::filesystem::temp_directory_path() / "homeday-bench-assets";
  std::filesystem::create_directories(dir / "scenes");
  WriteScene(dir / "scenes" / "Big.json", static_cast<int>(state.range(0)), hierarchy);
  SetAssetsFolder(dir);
  Quiet();
  for (auto _ : state) {
    SceneManager::get().LoadSceneNow("Big");
    benchmark::DoNotOptimize(GameObject::Find("Node999"));
  }
  World::Reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadScene)
    ->ArgNames({"objects", "hierarchy"})
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Args({10000, 0})
    ->Args({50000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
