#include "engine/core/Sequence.hpp"

#include "engine/core/World.hpp"

namespace engine {

void WaitForSeconds::await_suspend(Sequence::Handle h) const {
  h.promise().wait = WaitKind::ScaledTime;
  h.promise().until = World::current().time().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Sequence::Handle h) const {
  h.promise().wait = WaitKind::RealTime;
  h.promise().until = World::current().time().unscaledTime + seconds;
}

bool Sequence::promise_type::ChildAwaiter::await_suspend(
    std::coroutine_handle<promise_type> parent) {
  if (!child) return false;
  detail::SequenceRecord* own = parent.promise().record;
  detail::SequenceRecord* c = World::current().startChild(own ? own->owner : nullptr, child);
  if (!c) return false;  // the child ended in its first step: go straight on
  c->parent = own;
  parent.promise().wait = WaitKind::Child;
  parent.promise().child = c;
  return true;
}

}  // namespace engine
