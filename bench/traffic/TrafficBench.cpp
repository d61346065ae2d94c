// Traffic on a town of fixed colliders: what a frame costs with no car, a
// few and many (the cost per car is the difference over the cars). Each car casts its sensor ray
// every physics step and is moved as a kinematic body, so the cost of a car should not depend on
// how many others there are.

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "kits/traffic/TrafficCar.hpp"
#include "kits/traffic/TrafficRoute.hpp"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;
constexpr float kSide = 400;  // the loop road: a square of this side
constexpr int kHouses = 280;  // fixed boxes beside the road, as a level's town

void Town() {
  for (int i = 0; i < kHouses; ++i) {
    GameObject* house = GameObject::Create("House");
    const float along = static_cast<float>(i % 70) * (kSide / 70);
    const float side = i / 70 % 2 ? 12.f : -12.f;
    house->transform().setPosition(i < 140 ? Vec3(along, 2, side) : Vec3(side, 2, along));
    house->AddComponent<BoxCollider>()->size = {6, 4, 6};
  }
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().setPosition({kSide / 2, -0.5f, kSide / 2});
  ground->AddComponent<BoxCollider>()->size = {kSide + 40, 1, kSide + 40};
}

kits::TrafficRoute* Loop() {
  auto* route = GameObject::Create("Route")->AddComponent<kits::TrafficRoute>();
  for (Vec3 corner : {Vec3(0, 0, 0), Vec3(kSide, 0, 0), Vec3(kSide, 0, kSide), Vec3(0, 0, kSide)}) {
    GameObject* marker = GameObject::Create("Waypoint");
    marker->transform().setPosition(corner);
    route->waypoints.push_back(&marker->transform());
  }
  return route;
}

// `cars` cars spread evenly along the loop, each heading for the next corner.
void Cars(kits::TrafficRoute* route, int cars) {
  for (int i = 0; i < cars; ++i) {
    const float at = static_cast<float>(i) * (4 * kSide / static_cast<float>(cars));
    const int edge = static_cast<int>(at / kSide);
    const float t = at - static_cast<float>(edge) * kSide;
    const Vec3 corners[] = {{0, 0, 0}, {kSide, 0, 0}, {kSide, 0, kSide}, {0, 0, kSide}};
    const Vec3 from = corners[edge], to = corners[(edge + 1) % 4];
    GameObject* car = GameObject::Create("Car");
    car->transform().setPosition(from + (to - from) * (t / kSide) + Vec3(0, 0.75f, 0));
    car->AddComponent<BoxCollider>()->size = {1.8f, 1.5f, 4};
    car->AddComponent<Rigidbody>()->isKinematic = true;
    auto* driver = car->AddComponent<kits::TrafficCar>();
    driver->route = route;
    driver->startWaypoint = (edge + 1) % 4;
  }
}

void BM_TrafficFrame(benchmark::State& state) {
  World::Reset();
  Log::SetConsole(Log::ConsoleFormat::Off);
  const int cars = static_cast<int>(state.range(0));
  Town();
  Cars(Loop(), cars);
  for (int i = 0; i < 120; ++i) World::current().step(kFrame);  // started and up to speed
  for (auto _ : state) World::current().step(kFrame);
  World::Reset();
}
BENCHMARK(BM_TrafficFrame)
    ->ArgName("cars")
    ->Arg(0)
    ->Arg(3)
    ->Arg(15)
    ->Arg(63)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
