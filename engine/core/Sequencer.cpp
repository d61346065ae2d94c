/*
 * Takes each sequence from its first step to the freeing of its coroutine frame. A step either
 * ends the sequence or, unless it awaits a child, leaves a ticket in the queue for its kind of
 * wait, where a later pass finds it. Resuming or stopping raises the record's ticket number, so an
 * old entry is skipped when met instead of being searched for. Ended sequences are only listed;
 * releaseFinished recycles them and must run outside any step.
 */
#include "engine/core/Sequencer.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/World.hpp"

namespace engine {

using detail::SequenceRecord;

namespace {
// Once this many entries of the due queues are stale, and they are most of
// them, the queues are swept.
constexpr std::size_t kSweepAfter = 1024;
}  // namespace

Sequencer::Sequencer(World& world) : world_(world) {}

Sequencer::~Sequencer() {
  destroyAll();
}

// The record takes over the handle, which releaseFinished or destroyAll later destroys. A recycled
// record keeps its ticket number, so leftovers in the due queues from its former use do not match
// the new one.
SequenceRecord& Sequencer::newRecord(Behaviour* owner, std::string name, Sequence::Handle handle) {
  if (free_.empty()) {
    records_.push_back(std::make_unique<Record>());
    free_.push_back(records_.back().get());
  }
  Record& r = *free_.back();
  free_.pop_back();
  r.handle = handle;
  r.owner = owner;
  r.name = std::move(name);
  r.parent = nullptr;
  r.order = nextOrder_++;
  r.finished = false;
  r.yieldFrame = world_.time().frameCount;
  handle.promise().record = &r;
  ++running_;
  if (owner) {
    r.olderOfOwner = owner->sequences_;
    r.newerOfOwner = nullptr;
    if (owner->sequences_) owner->sequences_->newerOfOwner = &r;
    owner->sequences_ = &r;
    ++owner->sequenceCount_;
  }
  return r;
}

void Sequencer::start(Behaviour& owner, std::string name, Sequence::Handle handle) {
  resume(newRecord(&owner, std::move(name), handle));
}

// The parent link is still null during this first step, so a child that ends at once wakes nobody;
// the null result tells the caller there is nothing to wait for.
SequenceRecord* Sequencer::startChild(Behaviour* owner, Sequence::Handle handle) {
  Record& r = newRecord(owner, {}, handle);
  resume(r);
  return r.finished ? nullptr : &r;
}

void Sequencer::resume(Record& r) {
  auto& p = r.handle.promise();
  // Cleared before the step so that a sequence stopping itself is not counted as a stale timer,
  // and the previous wait kind cannot decide where it is queued next.
  p.wait = WaitKind::None;
  ++r.ticket;
  r.handle.resume();
  r.yieldFrame = world_.time().frameCount;
  if (r.finished) return;  // stopped from inside its own step
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      reportFailure(r, e.what());
    } catch (...) {
      reportFailure(r, "unknown exception");
    }
    finish(r);
  } else if (r.handle.done()) {
    finish(r);
  } else {
    enqueue(r);
  }
}

void Sequencer::reportFailure(const Record& r, const char* message) {
  world_.reportFailure(r.owner, ("sequence " + r.name).c_str(), message);
}

void Sequencer::enqueue(Record& r) {
  const auto& p = r.handle.promise();
  const Ticket t{&r, r.ticket};
  switch (p.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame:
    case WaitKind::Until:
      frame_.push_back(t);
      return;
    case WaitKind::ScaledTime:
      scaled_.push(p.until, t);
      return;
    case WaitKind::RealTime:
      real_.push(p.until, t);
      return;
    case WaitKind::EndOfFrame:
      endOfFrame_.push_back(t);
      return;
    case WaitKind::FixedStep:
      fixed_.push_back(t);
      return;
    case WaitKind::Child:
      return;  // woken when the child ends
  }
}

void Sequencer::finish(Record& r) {
  if (r.finished) return;
  r.finished = true;
  ++r.ticket;
  --running_;
  auto& p = r.handle.promise();
  if (p.wait == WaitKind::ScaledTime || p.wait == WaitKind::RealTime) ++staleTimers_;
  if (Behaviour* owner = r.owner) {
    if (r.newerOfOwner)
      r.newerOfOwner->olderOfOwner = r.olderOfOwner;
    else
      owner->sequences_ = r.olderOfOwner;
    if (r.olderOfOwner) r.olderOfOwner->newerOfOwner = r.newerOfOwner;
    r.newerOfOwner = r.olderOfOwner = nullptr;
    --owner->sequenceCount_;
  }
  finished_.push_back(&r);
  if (Record* parent = r.parent; parent && !parent->finished) {
    // Cutting the link here keeps a later stop of the parent from following a pointer to a record
    // that may by then serve another sequence.
    auto& pp = parent->handle.promise();
    pp.child = nullptr;
    pp.wait = WaitKind::None;
    wake(*parent);
  }
  // A stopped parent takes the child it waits for with it.
  if (p.wait == WaitKind::Child && p.child) {
    p.child->parent = nullptr;
    finish(*p.child);
  }
}

// A parent whose child ended resumes at the frame pass: this one when the
// pass has not reached it yet, else the next.
void Sequencer::wake(Record& parent) {
  const Ticket t{&parent, parent.ticket};
  // A pass goes in start order. Parent 3 awaiting child 7 is already behind when the child ends in
  // its own step at cursor 7, so it waits for the next frame; if sequence 2 stops the child, the
  // parent resumes in this pass, unless it has already stepped this frame.
  if (inPass_ == Pass::Frame && parent.order > cursor_ &&
      parent.yieldFrame < world_.time().frameCount)
    pass_.push(t);
  else
    frame_.push_back(t);
}

void Sequencer::stop(const Behaviour& owner, std::string_view name, bool all) {
  // Matches are gathered first because finish unlinks records from the list being walked. A child
  // already ended along with its parent may come up again; finish ignores it.
  matching_.clear();
  for (Record* r = owner.sequences_; r; r = r->olderOfOwner)
    if (all || r->name == name) matching_.push_back(r);
  // Oldest first, the order they were started in.
  for (auto it = matching_.rbegin(); it != matching_.rend(); ++it) finish(**it);
}

bool Sequencer::isRunning(const Behaviour& owner, std::string_view name) const {
  for (const Record* r = owner.sequences_; r; r = r->olderOfOwner)
    if (r->name == name) return true;
  return false;
}

void Sequencer::collectDue(detail::DueQueue<Record>& queue, double now) {
  const long long frame = world_.time().frameCount;
  detail::DueQueue<Record>::Entry e;
  notYet_.clear();
  while (queue.popDue(now, e)) {
    if (!e.ticket.current()) {
      --staleTimers_;
      continue;
    }
    // A wait that began this frame ends at a later frame, however short.
    if (e.ticket.item->yieldFrame < frame)
      pass_.add(e.ticket);
    else
      notYet_.push_back(e);
  }
  // Put back after the loop, since an entry pushed inside it would still be due and be popped
  // again without end.
  for (const auto& n : notYet_) queue.push(n.due, n.ticket);
}

// A predicate that throws is reported and counts as false, so the sequence goes on waiting and is
// asked again next frame.
bool Sequencer::predicateHolds(Record& r) {
  try {
    return r.handle.promise().predicate();
  } catch (const std::exception& e) {
    reportFailure(r, e.what());
  } catch (...) {
    reportFailure(r, "unknown exception");
  }
  return false;
}

void Sequencer::runPass(Pass pass, std::vector<Ticket>& queue) {
  const long long frame = world_.time().frameCount;
  pass_.clear();
  scratch_.swap(queue);
  queue.clear();
  for (const Ticket& t : scratch_) {
    if (!t.current()) continue;
    // Only the frame pass compares frames, so several fixed steps within one frame can each resume
    // the same sequence.
    if (pass == Pass::Frame && t.item->yieldFrame >= frame)
      queue.push_back(t);  // waits from this frame end at the next
    else
      pass_.add(t);
  }
  if (pass == Pass::Frame) {
    collectDue(scaled_, world_.time().time);
    collectDue(real_, world_.time().unscaledTime);
  }
  pass_.begin();
  inPass_ = pass;
  while (!pass_.empty()) {
    const Ticket t = pass_.pop();
    if (!t.current()) continue;  // stopped by an earlier one in this pass
    Record& r = *t.item;
    cursor_ = r.order;
    if (r.handle.promise().wait == WaitKind::Until && !predicateHolds(r)) {
      // The predicate may itself have stopped this sequence, which makes the ticket stale.
      if (t.current()) frame_.push_back(t);
      continue;
    }
    resume(r);
  }
  inPass_ = Pass::None;
  cursor_ = 0;
}

void Sequencer::runFixedStep() {
  runPass(Pass::Fixed, fixed_);
}

void Sequencer::runFramePass() {
  runPass(Pass::Frame, frame_);
}

void Sequencer::runEndOfFrame() {
  runPass(Pass::EndOfFrame, endOfFrame_);
}

void Sequencer::releaseFinished() {
  while (!finished_.empty()) {
    releasing_.swap(finished_);
    finished_.clear();
    // Freeing a frame runs the destructors of its locals, which may stop or
    // start sequences; those wait for the next round.
    for (Record* r : releasing_) {
      if (r->handle) r->handle.destroy();
      r->handle = {};
      r->owner = nullptr;
      r->parent = nullptr;
      r->name.clear();
      free_.push_back(r);
    }
    releasing_.clear();
  }
  if (staleTimers_ > kSweepAfter && staleTimers_ * 2 > scaled_.size() + real_.size()) {
    scaled_.dropStale();
    real_.dropStale();
    staleTimers_ = 0;
  }
}

// Walks the records rather than the queues, so waiting, ended and child sequences are all met; no
// parent is woken. A second call finds nothing left to free.
void Sequencer::destroyAll() {
  for (auto& r : records_) {
    if (!r->handle) continue;
    r->handle.destroy();
    r->handle = {};
  }
  records_.clear();
  free_.clear();
  finished_.clear();
  frame_.clear();
  endOfFrame_.clear();
  fixed_.clear();
  scaled_.clear();
  real_.clear();
  running_ = 0;
  staleTimers_ = 0;
}

}  // namespace engine
