#include "engine/core/Sequence.hpp"

#include <mutex>
#include <new>
#include <utility>

#include "engine/core/World.hpp"

namespace engine {

namespace {
// Frames are rounded up to a multiple of kGrain and kept, once freed, on a
// free list per size; frames larger than the biggest class use the heap.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;  // up to 2 KiB

struct FreeBlock {
  FreeBlock* next;
};

struct FramePool {
  std::mutex lock;  // sequences are the main thread's, but a frame may be made anywhere
  FreeBlock* free[kClasses] = {};
};

// Never freed: a sequence frame may be destroyed by a static's destructor.
FramePool& Pool() {
  static auto* pool = new FramePool();
  return *pool;
}

std::size_t ClassOf(std::size_t size) {
  return (size + kGrain - 1) / kGrain - 1;
}
}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  FramePool& pool = Pool();
  {
    std::lock_guard<std::mutex> hold(pool.lock);
    if (FreeBlock*& head = pool.free[c]) return std::exchange(head, head->next);
  }
  return ::operator new((c + 1) * kGrain);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  FramePool& pool = Pool();
  std::lock_guard<std::mutex> hold(pool.lock);
  pool.free[c] = new (frame) FreeBlock{pool.free[c]};
}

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
