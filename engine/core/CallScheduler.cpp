#include "engine/core/CallScheduler.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {
// Once this many queue entries belong to cancelled calls, and they are most
// of the queue, it is swept.
constexpr std::size_t kSweepAfter = 1024;
}  // namespace

void CallScheduler::schedule(Behaviour& owner, std::string name, double due, float interval,
                             std::function<void()> fn) {
  if (free_.empty()) {
    calls_.push_back(std::make_unique<Call>());
    free_.push_back(calls_.back().get());
  }
  Call& c = *free_.back();
  free_.pop_back();
  c.owner = &owner;
  c.name = std::move(name);
  c.due = due;
  c.interval = interval;
  c.fn = std::move(fn);
  c.order = nextOrder_++;
  c.cancelled = false;
  c.newerOfOwner = nullptr;
  c.olderOfOwner = owner.calls_;
  if (owner.calls_) owner.calls_->newerOfOwner = &c;
  owner.calls_ = &c;
  ++owner.scheduledCount_;
  queue_.push(c.due, {&c, c.ticket});
}

void CallScheduler::cancel(Call& c) {
  if (c.cancelled) return;
  c.cancelled = true;
  ++c.ticket;
  ++stale_;
  Behaviour& owner = *c.owner;
  if (c.newerOfOwner)
    c.newerOfOwner->olderOfOwner = c.olderOfOwner;
  else
    owner.calls_ = c.olderOfOwner;
  if (c.olderOfOwner) c.olderOfOwner->newerOfOwner = c.newerOfOwner;
  c.newerOfOwner = c.olderOfOwner = nullptr;
  --owner.scheduledCount_;
  cancelled_.push_back(&c);
}

void CallScheduler::cancel(const Behaviour& owner, std::string_view name, bool all) {
  matching_.clear();
  for (Call* c = owner.calls_; c; c = c->olderOfOwner)
    if (all || c->name == name) matching_.push_back(c);
  for (Call* c : matching_) cancel(*c);
}

bool CallScheduler::isScheduled(const Behaviour& owner, std::string_view name) const {
  for (const Call* c = owner.calls_; c; c = c->olderOfOwner)
    if (c->name == name) return true;
  return false;
}

void CallScheduler::runDue(double now) {
  due_.clear();
  detail::DueQueue<Call>::Entry e;
  while (queue_.popDue(now, e)) {
    if (e.ticket.current())
      due_.push_back(e.ticket);
    else
      --stale_;
  }
  for (const auto& t : due_) {
    if (!t.current()) continue;  // cancelled by an earlier call this frame
    Call& c = *t.item;
    if (c.interval < 0) {
      cancel(c);
      --stale_;  // its entry is already out of the queue
    } else
      c.due += c.interval;
    // The record stays as it is until the end of the frame, so the function
    // may cancel or reschedule itself while it runs.
    world_.guarded(c.owner, c.name.c_str(), c.fn);
    if (t.item->ticket == t.ticket) queue_.push(c.due, t);
  }
}

void CallScheduler::releaseCancelled() {
  for (Call* c : cancelled_) {
    c->fn = nullptr;
    c->owner = nullptr;
    c->name.clear();
    free_.push_back(c);
  }
  cancelled_.clear();
  if (stale_ > kSweepAfter && stale_ * 2 > queue_.size()) {
    queue_.dropStale();
    stale_ = 0;
  }
}

void CallScheduler::clear() {
  cancelled_.clear();
  free_.clear();
  queue_.clear();
  calls_.clear();
  stale_ = 0;
}

}  // namespace engine
