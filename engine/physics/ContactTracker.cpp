/*
 * Sorts the step's touches so that each pair and kind forms one run, reduces the runs to sorted
 * lists of the pairs touching now, and compares these with the lists kept from the previous update
 * to produce events. The comparisons need the old lists, so the new ones are swapped in last.
 * Between updates, forget() removes a collider's pairs from the kept lists, so the next update
 * reports no exit for them.
 */
#include "engine/physics/ContactTracker.hpp"

#include <algorithm>
#include <tuple>

#include "engine/core/StableSort.hpp"

namespace engine {
namespace {

auto KeyOf(const auto& x) {
  return std::tie(x.a, x.b);
}

// The touches of one pair and kind: [first, last).
template <class It, class F>
void ForEachGroup(It first, It end, F&& fn) {
  // Only neighbours are compared, so the range must already be sorted by pair and kind; otherwise
  // one pair would come out as several groups.
  while (first != end) {
    It last = std::find_if(first, end, [&](const ContactTouch& t) {
      return KeyOf(t) != KeyOf(*first) || t.trigger != first->trigger;
    });
    fn(first, last);
    first = last;
  }
}

}  // namespace

// A binary search: `pairs` must be sorted by (a, b).
bool ContactTracker::contains(const std::vector<Pair>& pairs, std::uint64_t a, std::uint64_t b) {
  return std::binary_search(pairs.begin(), pairs.end(), Pair{a, b, {}, {}},
                            [](const Pair& x, const Pair& y) { return KeyOf(x) < KeyOf(y); });
}

void ContactTracker::touching(const std::vector<ContactTouch>& touches, bool trigger,
                              const std::vector<Pair>& before, std::vector<Pair>& now) {
  now.clear();
  ForEachGroup(touches.begin(), touches.end(), [&](auto first, auto last) {
    if (first->trigger != trigger) return;
    const bool overlap =
        std::any_of(first, last, [](const ContactTouch& t) { return t.overlapping; });
    // A pair seen with a gap, say (3, 7), is kept if it touched before but ignored if it is new.
    // Groups arrive in pair order, so `now` comes out sorted.
    if (overlap || contains(before, first->a, first->b))
      now.push_back({first->a, first->b, first->colliderA, first->colliderB});
  });
}

std::span<const PhysicsEvent> ContactTracker::update(std::vector<ContactTouch>& touches) {
  // A stable sort leaves the contact points of one pair in the order they were reported.
  StableSort(touches, sortScratch_, [](const ContactTouch& x, const ContactTouch& y) {
    return std::tuple(x.a, x.b, x.trigger) < std::tuple(y.a, y.b, y.trigger);
  });
  touching(touches, true, triggers_, triggersNow_);
  touching(touches, false, collisions_, collisionsNow_);
  eventCount_ = 0;
  diffTriggers(triggersNow_);
  diffCollisions(collisionsNow_, touches);
  triggers_.swap(triggersNow_);
  collisions_.swap(collisionsNow_);
  return std::span(events_).first(eventCount_);
}

// The returned reference holds only until the next emit, which may grow the vector and move its
// elements.
PhysicsEvent& ContactTracker::emit(PhysicsEvent::Kind kind, const Ref<Collider>& a,
                                   const Ref<Collider>& b) {
  if (eventCount_ == events_.size()) events_.emplace_back();
  PhysicsEvent& e = events_[eventCount_++];
  e.kind = kind;
  e.a = a;
  e.b = b;
  e.contacts.clear();
  e.velocityA = e.velocityB = Vec3(0);
  return e;
}

// Merges two sorted lists. With (1,2), (1,5) before and (1,2), (2,3) now, it emits stay for (1,2),
// exit for (1,5), then enter for (2,3).
void ContactTracker::diffTriggers(const std::vector<Pair>& now) {
  auto o = triggers_.begin();
  auto n = now.begin();
  while (o != triggers_.end() || n != now.end()) {
    if (n == now.end() || (o != triggers_.end() && KeyOf(*o) < KeyOf(*n))) {
      emit(PhysicsEvent::TriggerExit, o->colliderA, o->colliderB);
      ++o;
    } else if (o == triggers_.end() || KeyOf(*n) < KeyOf(*o)) {
      emit(PhysicsEvent::TriggerEnter, n->colliderA, n->colliderB);
      ++n;
    } else {
      emit(PhysicsEvent::TriggerStay, n->colliderA, n->colliderB);
      ++n;
      ++o;
    }
  }
}

void ContactTracker::diffCollisions(const std::vector<Pair>& now,
                                    const std::vector<ContactTouch>& touches) {
  ForEachGroup(touches.begin(), touches.end(), [&](auto first, auto last) {
    // Pairs already colliding are skipped, and so are those whose points never overlapped, which
    // touching() left out of `now`.
    if (first->trigger || contains(collisions_, first->a, first->b) ||
        !contains(now, first->a, first->b))
      return;
    PhysicsEvent& e = emit(PhysicsEvent::CollisionEnter, first->colliderA, first->colliderB);
    e.velocityA = first->velocityA;
    e.velocityB = first->velocityB;
    for (auto t = first; t != last; ++t) e.contacts.push_back(t->contact);
  });
}

// Only trigger pairs yield partings, since a collision has no exit event. As a < b, at most one of
// the two tests matches.
void ContactTracker::forget(std::uint64_t serial, std::vector<Parting>* partings) {
  if (partings)
    for (const Pair& p : triggers_) {
      if (p.a == serial) partings->push_back({p.colliderB, p.colliderA});
      if (p.b == serial) partings->push_back({p.colliderA, p.colliderB});
    }
  auto involves = [&](const Pair& p) { return p.a == serial || p.b == serial; };
  // Erasing keeps the remaining order, which the searches and the merge rely on.
  std::erase_if(triggers_, involves);
  std::erase_if(collisions_, involves);
}

}  // namespace engine
