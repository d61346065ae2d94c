// The cost of the figures: building one person, posing 50 of them in a
// frame (a busy street with the family, dummies and the town's people),
// half of them walking, half in other states, and drawing those 50 under the
// off-screen GL renderer (Mesa llvmpipe here) at 1280x720. The frame budget
// is 16 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/gl/OffscreenRenderer.hpp"
#include "game/world/HumanFigure.hpp"

namespace {

using namespace engine;

constexpr const char* kStates[] = {"Idle", "Sit", "Talking", "CookingF", "Pick", "Dead"};

GameObject* Person(int i) {
  GameObject* go = GameObject::Create("Person" + std::to_string(i));
  go->SetActive(false);
  auto* animator = go->AddComponent<Animator>();
  AnimatorLayer base;
  for (const char* name : kStates) {
    AnimatorState s;
    s.name = name;
    s.loop = true;
    s.length = 2;
    base.states.push_back(s);
  }
  animator->layers.push_back(base);
  auto* figure = go->AddComponent<HumanFigure>();
  figure->kind = static_cast<BodyKind>(i % 4);
  go->transform().setPosition({float(i % 10), 0, float(i / 10) * 2.f});
  go->SetActive(true);
  animator->Play(kStates[i % 6]);
  return go;
}

void BM_BuildPerson(benchmark::State& state) {
  World::Reset();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Person(i++));
    if (i % 200 == 0) {
      state.PauseTiming();
      World::Reset();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_BuildPerson);

// One frame of the whole world with 50 figures; walkers move along +X.
void BM_Pose50Figures(benchmark::State& state) {
  World::Reset();
  std::vector<GameObject*> people;
  for (int i = 0; i < 50; ++i) people.push_back(Person(i));
  for (auto _ : state) {
    for (int i = 0; i < 50; i += 2) people[i]->transform().Translate({0.02f, 0, 0}, Space::World);
    World::current().step(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_Pose50Figures)->Unit(benchmark::kMicrosecond);

void BM_Draw50Figures(benchmark::State& state) {
  std::string error;
  auto renderer = gl::OffscreenRenderer::Create(error);
  if (!renderer) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  World::Reset();
  Screen::SetSize(1280, 720);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().setPosition({4.5f, 4, -6});
  cam->transform().setEulerAngles({25, 0, 0});
  cam->AddComponent<Camera>();
  GameObject::Create("Sun")->AddComponent<Light>()->transform().setEulerAngles({50, -30, 0});
  for (int i = 0; i < 50; ++i) Person(i);
  World::current().step(1.0 / 60);
  int shapes = 0;
  for (auto* m : GameObject::FindObjectsOfType<MeshRenderer>()) shapes += m != nullptr;
  for (auto _ : state) {
    World::current().step(1.0 / 60);
    renderer->drawFrame(error);
    glFinish();
  }
  state.SetLabel(std::to_string(shapes) + " shapes; " + renderer->context().describe());
  World::Reset();
}
BENCHMARK(BM_Draw50Figures)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
