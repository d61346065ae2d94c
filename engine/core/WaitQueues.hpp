#pragma once
// The queues the frame loop keeps waiting work in, so a frame touches only
// what is due: a list for work that is looked at on every pass of its kind,
// and a queue ordered by due time. Both hold tickets, not the work itself: a
// ticket whose item has moved on (resumed, stopped, reused) is stale and is
// dropped when it comes up, so stopping work costs nothing here.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::detail {

// `Item` has `std::uint32_t ticket` (changed whenever the item stops waiting)
// and `std::uint64_t order` (the order due items run in).
template <class Item>
struct Ticket {
  Item* item = nullptr;
  std::uint32_t ticket = 0;
  bool current() const { return item->ticket == ticket; }
  std::uint64_t order() const { return item->order; }
};

// Tickets ordered by their item's `order`, smallest first: the items of one
// pass, run in the order they were started whatever queue they came from.
template <class Item>
class OrderedPass {
 public:
  void clear() { heap_.clear(); }
  bool empty() const { return heap_.empty(); }
  void push(Ticket<Item> t) {
    heap_.push_back(t);
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }
  Ticket<Item> pop() {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    const Ticket<Item> t = heap_.back();
    heap_.pop_back();
    return t;
  }

 private:
  static bool Later(const Ticket<Item>& a, const Ticket<Item>& b) { return a.order() > b.order(); }
  std::vector<Ticket<Item>> heap_;
};

// Tickets by due time (ties by order), earliest first.
template <class Item>
class DueQueue {
 public:
  struct Entry {
    double due;
    std::uint64_t order;
    Ticket<Item> ticket;
  };

  void push(double due, Ticket<Item> t) {
    heap_.push_back({due, t.order(), t});
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }
  // The earliest entry when it is due at `now`, current or stale.
  bool popDue(double now, Entry& out) {
    if (heap_.empty() || heap_.front().due > now) return false;
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    out = heap_.back();
    heap_.pop_back();
    return true;
  }
  std::size_t size() const { return heap_.size(); }
  // Drops stale tickets in one sweep (the owner calls it once many of the
  // entries are stale, so work that is stopped early does not pile up).
  void dropStale() {
    std::erase_if(heap_, [](const Entry& e) { return !e.ticket.current(); });
    std::make_heap(heap_.begin(), heap_.end(), Later);
  }
  void clear() { heap_.clear(); }

 private:
  static bool Later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }
  std::vector<Entry> heap_;
};

}  // namespace engine::detail
