// Cost of one physics step: the arena's pitch with 30 balls (the Homeday half
// of the peer workload in bench/peer), and levels full of fixed trigger
// volumes.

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

// 30 balls of radius 0.5 resting on a 30 x 20 pitch (the X-Y plane, its top
// at z = 0, gravity along -z) inside four walls 2 high; every 4 s of play
// they are shot again, so they keep rolling and hitting each other and the
// walls. No script hears of the contacts, on either side of the peer
// workload (the world still tracks them, as it always does). Reports the
// balls' mean height (0.5 while they roll on the pitch).
void BM_ThirtySpheresOnAPitch(benchmark::State& state) {
  World::Reset();
  Log::SetConsole(Log::ConsoleFormat::Off);
  PhysicsWorld& physics = World::current().service<PhysicsWorld>();
  physics.setGravity({0, 0, -9.81f});
  Box({0, 0, -0.5f}, {30, 20, 1});
  Box({15.5f, 0, 1}, {1, 20, 2});
  Box({-15.5f, 0, 1}, {1, 20, 2});
  Box({0, 10.5f, 1}, {32, 1, 2});
  Box({0, -10.5f, 1}, {32, 1, 2});
  std::vector<Rigidbody*> balls;
  for (int i = 0; i < 30; ++i) {
    const float x = -12.f + 4.f * static_cast<float>(i % 6);
    const float y = -8.f + 4.f * static_cast<float>(i / 6);
    balls.push_back(Ball({x, y, 0.5f}, {}));
  }
  physics.step(0.02f);  // the balls land
  long step = 0;
  for (auto _ : state) {
    if (step++ % 200 == 0)
      for (std::size_t i = 0; i < balls.size(); ++i)
        balls[i]->AddForce(
            {static_cast<float>(i % 7) * 4 - 12, static_cast<float>(i % 5) * 4 - 8, 0},
            ForceMode::VelocityChange);
    physics.step(0.02f);
  }
  double height = 0;
  for (Rigidbody* b : balls) height += b->transform().position().z;
  state.counters["mean_height"] = height / static_cast<double>(balls.size());
  World::Reset();
}
BENCHMARK(BM_ThirtySpheresOnAPitch)->Unit(benchmark::kMicrosecond);

// Trigger volumes on a grid, one body crossing them.
void BM_TriggersOneMover(benchmark::State& state) {
  World::Reset();
  Log::SetConsole(Log::ConsoleFormat::Off);
  PhysicsWorld& physics = World::current().service<PhysicsWorld>();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i)
    Box({static_cast<float>(i % 40) * 3.f, 0, static_cast<float>(i / 40) * 3.f}, {2, 2, 2}, true);
  Rigidbody* mover = Ball({-2, 0, 0}, {0, 0, 0});
  mover->useGravity = false;
  mover->drag = 0;
  mover->velocity = {6, 0, 1.5f};
  const float depth = static_cast<float>(n / 40) * 3.f;
  // It sweeps the grid back and forth.
  for (auto _ : state) {
    const Vec3 p = mover->transform().position();
    if (p.x > 118 || p.x < -2) mover->velocity.x = -mover->velocity.x;
    if (p.z > depth || p.z < -2) mover->velocity.z = -mover->velocity.z;
    physics.step(0.02f);
  }
  World::Reset();
}
BENCHMARK(BM_TriggersOneMover)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
