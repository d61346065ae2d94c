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

// The tickets of one pass, run in their items' `order`, smallest first (the
// order the items were started in, whatever queue they came from). They are
// added before the pass and sorted once (usually they already are); a ticket
// pushed while the pass runs joins in its place among those not yet run.
template <class Item>
class OrderedPass {
 public:
  void clear() {
    sorted_.clear();
    late_.clear();
    next_ = 0;
  }
  void add(Ticket<Item> t) { sorted_.push_back({t.order(), t}); }
  void begin() {
    if (!std::is_sorted(sorted_.begin(), sorted_.end(), Before))
      std::sort(sorted_.begin(), sorted_.end(), Before);
    next_ = 0;
  }
  bool empty() const { return next_ == sorted_.size() && late_.empty(); }
  void push(Ticket<Item> t) {
    late_.push_back({t.order(), t});
    std::push_heap(late_.begin(), late_.end(), After);
  }
  Ticket<Item> pop() {
    if (!late_.empty() && (next_ == sorted_.size() || late_.front().order < sorted_[next_].order)) {
      std::pop_heap(late_.begin(), late_.end(), After);
      const Ticket<Item> t = late_.back().ticket;
      late_.pop_back();
      return t;
    }
    return sorted_[next_++].ticket;
  }

 private:
  struct Entry {
    std::uint64_t order;
    Ticket<Item> ticket;
  };
  static bool Before(const Entry& a, const Entry& b) { return a.order < b.order; }
  static bool After(const Entry& a, const Entry& b) { return a.order > b.order; }
  std::vector<Entry> sorted_;
  std::vector<Entry> late_;  // a heap
  std::size_t next_ = 0;
};

// Tickets by due time (ties by order), earliest first. Waits of one length
// started one after another come due in the order they were pushed, so those
// go to a run kept in order (constant time each way); the others to a heap.
template <class Item>
class DueQueue {
 public:
  struct Entry {
    double due;
    std::uint64_t order;
    Ticket<Item> ticket;
  };

  void push(double due, Ticket<Item> t) {
    const Entry e{due, t.order(), t};
    if (head_ == run_.size() || !Earlier(e, run_.back())) {
      run_.push_back(e);
      return;
    }
    heap_.push_back(e);
    std::push_heap(heap_.begin(), heap_.end(), Later);
  }
  // The earliest entry when it is due at `now`, current or stale.
  bool popDue(double now, Entry& out) {
    const bool fromRun =
        head_ < run_.size() && (heap_.empty() || Earlier(run_[head_], heap_.front()));
    if (fromRun) {
      if (run_[head_].due > now) return false;
      out = run_[head_++];
      if (head_ == run_.size()) {
        run_.clear();
        head_ = 0;
      } else if (head_ > 1024 && head_ * 2 > run_.size()) {
        run_.erase(run_.begin(), run_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
      }
      return true;
    }
    if (heap_.empty() || heap_.front().due > now) return false;
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    out = heap_.back();
    heap_.pop_back();
    return true;
  }
  std::size_t size() const { return run_.size() - head_ + heap_.size(); }
  // Drops stale tickets in one sweep (the owner calls it once many of the
  // entries are stale, so work that is stopped early does not pile up).
  void dropStale() {
    auto stale = [](const Entry& e) { return !e.ticket.current(); };
    run_.erase(run_.begin(), run_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
    std::erase_if(run_, stale);
    std::erase_if(heap_, stale);
    std::make_heap(heap_.begin(), heap_.end(), Later);
  }
  void clear() {
    run_.clear();
    heap_.clear();
    head_ = 0;
  }

 private:
  static bool Earlier(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  }
  static bool Later(const Entry& a, const Entry& b) { return Earlier(b, a); }
  std::vector<Entry> run_;  // in order from head_
  std::size_t head_ = 0;
  std::vector<Entry> heap_;
};

}  // namespace engine::detail
