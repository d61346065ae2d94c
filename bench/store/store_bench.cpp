// engine::Prefs figures. Targets: committed set <= 50 us, get <= 1 us.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/Prefs.hpp"

namespace {

namespace fs = std::filesystem;

// A fresh store in its own temporary folder, removed afterwards.
struct TempPrefs {
  // mkdtemp writes the unique name over the X's in place, so the folder's path can be read from
  // pattern only after the call.
  TempPrefs() {
    std::string pattern = (fs::temp_directory_path() / "homeday-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    dir = pattern;
    prefs = std::make_unique<engine::Prefs>(dir);
  }
  // The store is closed before its folder is deleted. The error_code overload keeps a failed
  // removal from throwing out of the destructor.
  ~TempPrefs() {
    prefs.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::unique_ptr<engine::Prefs> prefs;
};

// Keys cycle over a realistic store size so both inserts and replacements happen.
constexpr int kKeys = 256;

// Numbers wrap at kKeys, so key(256) is key(0), "family.member0.mood".
std::string key(int i) {
  return "family.member" + std::to_string(i % kKeys) + ".mood";
}

void BM_SetInt(benchmark::State& state) {
  TempPrefs t;
  std::vector<std::string> keys;
  // Keys are built ahead, so the loop doesn't time string building.
  for (int i = 0; i < kKeys; ++i) keys.push_back(key(i));
  int i = 0;
  for (auto _ : state) {
    // The first 256 sets insert and later ones replace. Key 0 gets 0, then 256, so a replacement
    // brings a new value.
    benchmark::DoNotOptimize(t.prefs->SetInt(keys[i % kKeys], i));
    ++i;
  }
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
  TempPrefs t;
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back(key(i));
  // The benchmark's argument is the value's length in bytes, 16 or 1024.
  const std::string value(static_cast<size_t>(state.range(0)), 's');
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t.prefs->SetString(keys[i % kKeys], value));
    ++i;
  }
}
BENCHMARK(BM_SetString)->Arg(16)->Arg(1024);

void BM_SetFloat(benchmark::State& state) {
  TempPrefs t;
  int i = 0;
  for (auto _ : state) {
    // One key throughout: the first set inserts, the rest replace.
    benchmark::DoNotOptimize(t.prefs->SetFloat("audio.volume", static_cast<float>(i++)));
  }
}
BENCHMARK(BM_SetFloat);

void BM_GetIntHit(benchmark::State& state) {
  TempPrefs t;
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) {
    keys.push_back(key(i));
    // Stored values run from 0 to 255, so the default of -1 can't be mistaken for a hit.
    t.prefs->SetInt(keys.back(), i);
  }
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(t.prefs->GetInt(keys[i++ % kKeys], -1));
}
BENCHMARK(BM_GetIntHit);

void BM_GetIntMiss(benchmark::State& state) {
  TempPrefs t;
  for (int i = 0; i < kKeys; ++i) t.prefs->SetInt(key(i), i);
  std::vector<std::string> absent;
  // The store is as full as in the hit case, but the prefix makes keys it doesn't hold.
  for (int i = 0; i < kKeys; ++i) absent.push_back("absent." + key(i));
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(t.prefs->GetInt(absent[i++ % kKeys], -1));
}
BENCHMARK(BM_GetIntMiss);

void BM_GetStringHit(benchmark::State& state) {
  TempPrefs t;
  t.prefs->SetString("player.name", "Mia the Magnificent");
  for (auto _ : state) benchmark::DoNotOptimize(t.prefs->GetString("player.name"));
}
BENCHMARK(BM_GetStringHit);

}  // namespace

BENCHMARK_MAIN();
