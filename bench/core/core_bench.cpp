// Frame-loop costs: Update dispatch, resuming waiting sequences, and loading
// plus instantiating a large scene.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.hpp"
#include "engine/scene/Assets.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "engine/scene/SceneManager.hpp"

namespace {

using namespace engine;

class Counter : public Behaviour {
  HOMEDAY_COMPONENT(Counter)
 public:
  int ticks = 0;
  float speed = 1;
  void Update() override { ++ticks; }
  void LateUpdate() override { ++ticks; }
  void FixedUpdate() override { ++ticks; }
  void reflect(Visitor& v) override {
    v.field("ticks", ticks);
    v.field("speed", speed);
  }
};

// Whole frames over N behaviours; items are hook calls (Update, LateUpdate
// and FixedUpdate), so the time per item is the dispatch cost per call.
void BM_UpdateDispatch(benchmark::State& state) {
  World::Reset();
  Log::SetConsole(Log::ConsoleFormat::Off);
  const int n = static_cast<int>(state.range(0));
  std::vector<Counter*> counters;
  for (int i = 0; i < n; ++i) counters.push_back(GameObject::Create("C")->AddComponent<Counter>());
  World::current().step(1.0 / 60);  // Start
  for (Counter* c : counters) c->ticks = 0;
  for (auto _ : state) World::current().step(1.0 / 60);
  long long calls = 0;
  for (Counter* c : counters) calls += c->ticks;
  state.SetItemsProcessed(calls);
  state.counters["ns_per_call"] = benchmark::Counter(
      static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  World::Reset();
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

Sequence Forever(int& resumes) {
  for (;;) {
    co_await NextFrame();
    ++resumes;
  }
}

// ns per resume: N sequences each waiting a frame.
void BM_SequenceResume(benchmark::State& state) {
  World::Reset();
  const int n = static_cast<int>(state.range(0));
  int resumes = 0;
  Counter* host = GameObject::Create("Host")->AddComponent<Counter>();
  for (int i = 0; i < n; ++i) host->StartSequence("s", Forever(resumes));
  for (auto _ : state) World::current().step(1.0 / 60);
  state.SetItemsProcessed(resumes);
  state.counters["ns_per_resume"] = benchmark::Counter(
      static_cast<double>(resumes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  World::Reset();
}
BENCHMARK(BM_SequenceResume)->Arg(10000);

// A 2,000-object scene file loaded, built and made live.
void BM_LoadScene2000(benchmark::State& state) {
  ComponentRegistry::instance().add<Counter>();
  const auto dir = std::filesystem::temp_directory_path() / "homeday-bench-assets";
  std::filesystem::create_directories(dir / "scenes");
  {
    std::ofstream f(dir / "scenes" / "Big.json");
    f << "{\"objects\": [";
    for (int i = 0; i < 1000; ++i) {
      f << (i ? "," : "") << "{\"name\": \"Parent" << i << "\", \"transform\": {\"position\": ["
        << i
        << ", 0, 0]}, \"components\": [{\"type\": "
           "\"Counter\", \"speed\": 2}], \"children\": [{\"name\": \"Child\", \"components\": "
           "[{\"type\": \"Counter\"}]}]}";
    }
    f << "]}";
  }
  SetAssetsFolder(dir);
  World::Reset();
  for (auto _ : state) {
    SceneManager::get().LoadSceneNow("Big");
    benchmark::DoNotOptimize(GameObject::Find("Parent999"));
  }
  World::Reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
