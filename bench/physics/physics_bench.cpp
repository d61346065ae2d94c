// Cost of one physics step for the arena and for a level full of trigger volumes.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace {

using namespace engine;

GameObject* Box(Vec3 at, Vec3 size, bool trigger = false) {
  GameObject* go = GameObject::Create("Box");
  go->transform().setPosition(at);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return go;
}

Rigidbody* Ball(Vec3 at, Vec3 velocity) {
  GameObject* go = GameObject::Create("Ball");
  go->transform().setPosition(at);
  go->AddComponent<SphereCollider>();
  auto* rb = go->AddComponent<Rigidbody>();
  rb->velocity = velocity;
  rb->drag = 0.7f;
  return rb;
}

// 30 balls rolling on a pitch (X-Y plane, gravity along -z) inside four walls.
void BM_ThirtySpheresOnAPitch(benchmark::State& state) {
  World::Reset();
  Log::SetConsole(Log::ConsoleFormat::Off);
  PhysicsWorld& physics = World::current().service<PhysicsWorld>();
  physics.setGravity({0, 0, -9.81f});
  Box({0, 0, 0.5f}, {30, 20, 1});
  Box({15.5f, 0, -1}, {1, 20, 2});
  Box({-15.5f, 0, -1}, {1, 20, 2});
  Box({0, 10.5f, -1}, {30, 1, 2});
  Box({0, -10.5f, -1}, {30, 1, 2});
  std::vector<Rigidbody*> balls;
  for (int i = 0; i < 30; ++i) {
    const float x = -12.f + 4.f * static_cast<float>(i % 6);
    const float y = -8.f + 4.f * static_cast<float>(i / 6);
    balls.push_back(Ball({x, y, -0.5f}, {}));
  }
  // Every 4 s of play the balls are shot again, so they keep rolling and hitting.
  long step = 0;
  for (auto _ : state) {
    if (step++ % 200 == 0)
      for (std::size_t i = 0; i < balls.size(); ++i)
        balls[i]->AddForce(
            {static_cast<float>(i % 7) * 2 - 6, static_cast<float>(i % 5) * 2 - 4, 0},
            ForceMode::VelocityChange);
    physics.step(0.02f);
  }
  World::Reset();
}
BENCHMARK(BM_ThirtySpheresOnAPitch)->Unit(benchmark::kMicrosecond);

// 1,000 trigger volumes on a 40 x 25 grid, one body crossing them.
void BM_ThousandTriggersOneMover(benchmark::State& state) {
  World::Reset();
  Log::SetConsole(Log::ConsoleFormat::Off);
  PhysicsWorld& physics = World::current().service<PhysicsWorld>();
  for (int i = 0; i < 1000; ++i)
    Box({static_cast<float>(i % 40) * 3.f, 0, static_cast<float>(i / 40) * 3.f}, {2, 2, 2}, true);
  Rigidbody* mover = Ball({-2, 0, 0}, {0, 0, 0});
  mover->useGravity = false;
  mover->drag = 0;
  mover->velocity = {6, 0, 1.5f};
  // It sweeps the grid back and forth.
  for (auto _ : state) {
    const Vec3 p = mover->transform().position();
    if (p.x > 118 || p.x < -2) mover->velocity.x = -mover->velocity.x;
    if (p.z > 73 || p.z < -2) mover->velocity.z = -mover->velocity.z;
    physics.step(0.02f);
  }
  World::Reset();
}
BENCHMARK(BM_ThousandTriggersOneMover)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
