// Frame time of a busy scene under the off-screen GL renderer (Mesa llvmpipe
// on these machines): 500 meshes of every shape, some textured, some see-
// through, lit by one light, and 50 UI elements (panels, fills, texts) at
// 1280x720. The frame budget is 16 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/gl/OffscreenRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace {

using namespace engine;

// Both tables are indexed by i % 4, so each shape keeps one texture: cubes get "checker", spheres
// "gradient", capsules "white" and cylinders "#ffcc88".
constexpr Primitive kShapes[] = {Primitive::Cube, Primitive::Sphere, Primitive::Capsule,
                                 Primitive::Cylinder};
constexpr const char* kTextures[] = {"checker", "gradient", "white", "#ffcc88"};

// Fills an empty world from loop indices alone, with nothing random, so every run draws the same
// picture.
void BuildScene() {
  World::Reset();
  Screen::SetSize(1280, 720);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().setPosition({0, 12, -30});
  cam->transform().setEulerAngles({20, 0, 0});
  cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::Skybox;
  GameObject::Create("Sun")->AddComponent<Light>()->transform().setEulerAngles({50, -30, 0});
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().setLocalScale({6, 1, 6});
  ground->AddComponent<MeshRenderer>()->mesh = Primitive::Plane;

  // 25 columns along x, 5 rows along z and 4 layers in y. Mesh 137 has column 12, layer 1 and row
  // 0, so it stands at (0, 1, 0).
  for (int i = 0; i < 500; ++i) {
    GameObject* go = GameObject::Create("Mesh" + std::to_string(i));
    go->transform().setPosition(
        {float(i % 25) * 2.f - 24, float(i / 125), float((i / 25) % 5) * 3.f});
    go->transform().setEulerAngles({float(i * 7 % 360), float(i * 13 % 360), 0});
    auto* m = go->AddComponent<MeshRenderer>();
    m->mesh = kShapes[i % 4];
    m->material = std::make_shared<Material>();
    // Red takes 0.4, 0.7 or 1, and blue falls from 1 to 0.5 in five steps. Every tenth mesh has
    // alpha 0.5, which makes 50 of them see-through.
    m->material->color = {0.4f + 0.6f * float(i % 3) / 2, 0.5f, 1.f - 0.5f * float(i % 5) / 4,
                          i % 10 == 0 ? 0.5f : 1.f};
    m->material->setMainTexture(Textures::Find(kTextures[i % 4]));
  }

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 50; ++i) {
    GameObject* go = GameObject::Create("Ui" + std::to_string(i));
    go->transform().SetParent(&canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    // Ten columns by five rows, with anchor and pivot both at (0, 0). The last element starts at
    // (1135, 570) and ends at (1250, 690), inside 1280x720.
    rt->anchoredPosition = {float(i % 10) * 125 + 10, float(i / 10) * 140 + 10};
    rt->sizeDelta = {115, 120};
    if (i % 2 == 0) {
      auto* text = go->AddComponent<Text>();
      text->text = "Level " + std::to_string(i) + " coins 500";
      text->fontSize = 24;
      text->color = Color::white();
    } else {
      auto* image = go->AddComponent<engine::Image>();
      image->sprite = i % 3 == 0 ? "ui/rounded" : "icons/star";
      image->type = i % 5 == 0 ? engine::Image::Type::Filled : engine::Image::Type::Simple;
      image->fillAmount = 0.6f;
    }
  }
  // The timed loop draws but never steps the world, so this one step settles the scene that all
  // iterations show.
  World::current().step(1.0 / 60);
}

void Frame(benchmark::State& state, bool readBack) {
  std::string error;
  auto renderer = gl::OffscreenRenderer::Create(error);
  // Returning before the loop reports the benchmark as skipped with the reason, instead of giving
  // a time.
  if (!renderer) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  BuildScene();
  Bitmap picture;
  for (auto _ : state) {
    if (readBack) {
      renderer->grab(picture, error);
    } else {
      renderer->drawFrame(error);
      // GL may queue commands and return early; waiting here puts the drawing itself into the
      // measured time.
      glFinish();
    }
  }
  state.SetLabel(renderer->context().describe());
  World::Reset();
}

void BM_Frame500Meshes50Ui(benchmark::State& state) {
  Frame(state, false);
}
// What a screen capture costs: the same frame read back to memory.
void BM_Capture500Meshes50Ui(benchmark::State& state) {
  Frame(state, true);
}

// Wall time is used because llvmpipe draws on worker threads, whose work the main thread's CPU
// time would miss.
BENCHMARK(BM_Frame500Meshes50Ui)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Capture500Meshes50Ui)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
