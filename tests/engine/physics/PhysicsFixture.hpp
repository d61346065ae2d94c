/*
 * Lets a physics test be written as a short script: helpers put components on named objects,
 * steps() advances the current World, and the callbacks this causes append text lines to one log.
 * take() empties that log, so a check sees just what happened since the previous one. Error
 * messages travel separately, through a log sink into errors.
 */
#pragma once
// A fresh World per test, builders for bodies and colliders, and a probe
// that records the physics callbacks it receives.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace engine::testing {

// Records "<receiver>.<event>(<other>)" lines.
class PhysicsProbe : public Behaviour {
  HOMEDAY_COMPONENT(PhysicsProbe)
 public:
  // Not owned; while it is null the probe logs nothing. probe() sets it, but a probe created any
  // other way needs it set by hand.
  std::vector<std::string>* log = nullptr;
  std::vector<Collision> collisions;
  std::function<void(PhysicsProbe&, const Collision&)> onCollision;
  std::function<void(PhysicsProbe&, Collider&)> onTriggerEnter;

  void OnTriggerEnter(Collider& other) override {
    add("TriggerEnter", other);
    if (onTriggerEnter) onTriggerEnter(*this, other);
  }
  void OnTriggerStay(Collider& other) override { add("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { add("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override {
    add("CollisionEnter", *c.collider);
    // Stored before the hook runs, since the hook may destroy this object or throw. Nothing here
    // touches the probe after the hook.
    collisions.push_back(c);
    if (onCollision) onCollision(*this, c);
  }

 private:
  void add(const char* what, Collider& other) {
    if (log) log->push_back(name() + "." + what + "(" + other.name() + ")");
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    World::Reset();
    Log::SetConsole(Log::ConsoleFormat::Off);
  }
  // Runs while log is still alive, so probes that report during the reset have somewhere to write.
  void TearDown() override { World::Reset(); }

  // Fixed steps of 0.02 s (one per frame).
  void steps(int n) {
    for (int i = 0; i < n; ++i) World::current().step(0.02);
  }
  GameObject* object(const std::string& name, Vec3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform().setPosition(position);
    return go;
  }
  template <class C = SphereCollider>
  C* collider(GameObject* go, bool trigger = false) {
    C* c = go->AddComponent<C>();
    c->isTrigger = trigger;
    return c;
  }
  Rigidbody* body(GameObject* go, bool gravity = false) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = gravity;
    return rb;
  }
  PhysicsProbe* probe(GameObject* go) {
    auto* p = go->AddComponent<PhysicsProbe>();
    p->log = &log;
    return p;
  }
  // The lines logged so far, then cleared.
  std::vector<std::string> take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  std::vector<std::string> errors;
  // Declared after errors, so it is built later and destroyed earlier than the vector its lambda
  // fills.
  ScopedLogSink sink{[this](LogLevel l, const std::string& m) {
    if (l == LogLevel::Error) errors.push_back(m);
  }};
};

}  // namespace engine::testing
