#pragma once
// Turns the touching points of each step into enter/stay/exit events by
// comparing the pairs that touch now with those that touched before (internal).
//
// A pair starts touching when its shapes overlap (distance <= 0) and keeps
// touching while Bullet keeps any contact point for it (up to its contact
// breaking distance), so a body resting on the floor does not report a new
// contact on every small bounce.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/physics/Collision.hpp"

namespace engine {

class Collider;

// One pair of colliders touching in this step, as the broadphase reports it.
struct ContactTouch {
  std::uint64_t a = 0, b = 0;  // collider serials, a < b
  Ref<Collider> colliderA, colliderB;
  bool trigger = false;
  bool overlapping = false;  // distance <= 0
  ContactPoint contact;      // normal towards a
  Vec3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
};

struct PhysicsEvent {
  enum Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  Kind kind = TriggerEnter;
  Ref<Collider> a, b;
  List<ContactPoint> contacts;  // CollisionEnter: normals towards a
  Vec3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
};

class ContactTracker {
 public:
  // The events of this step: trigger events, then collision enters, each in
  // pair order (collider creation order). `touches` is reordered. The list is
  // the tracker's own, valid until the next update.
  std::span<const PhysicsEvent> update(std::vector<ContactTouch>& touches);

  // Forgets every pair of the collider with `serial`; adds its trigger
  // partners (the exits the caller owes them) to `partings` when given.
  struct Parting {
    Ref<Collider> survivor, leaver;
  };
  void forget(std::uint64_t serial, std::vector<Parting>* partings);

 private:
  struct Pair {
    std::uint64_t a = 0, b = 0;
    Ref<Collider> colliderA, colliderB;
  };
  static void touching(const std::vector<ContactTouch>& touches, bool trigger,
                       const std::vector<Pair>& before, std::vector<Pair>& now);
  static bool contains(const std::vector<Pair>& pairs, std::uint64_t a, std::uint64_t b);
  void diffTriggers(const std::vector<Pair>& now);
  void diffCollisions(const std::vector<Pair>& now, const std::vector<ContactTouch>& touches);
  // The next event of this step: a kept one (its contact list keeps its
  // capacity, so steps with collisions stay off the heap), or a new one.
  PhysicsEvent& emit(PhysicsEvent::Kind kind, const Ref<Collider>& a, const Ref<Collider>& b);

  std::vector<Pair> triggers_;    // sorted by (a, b)
  std::vector<Pair> collisions_;  // sorted by (a, b)
  // Kept from step to step with their capacity, so a steady step does not go
  // to the heap: the pairs being found, the events, the sort's buffer.
  std::vector<Pair> triggersNow_, collisionsNow_;
  std::vector<PhysicsEvent> events_;  // the first eventCount_ are this step's
  std::size_t eventCount_ = 0;
  std::vector<ContactTouch> sortScratch_;
};

}  // namespace engine
