#pragma once
// Timed sequences: C++20 coroutines the frame loop resumes step by step.
//
//   Sequence CompletePanel() {
//     co_await WaitForSeconds(2);
//     panel->SetActive(true);
//   }
//   StartSequence("CompletePanel", CompletePanel());
//
// A sequence runs at once up to its first wait; then the loop resumes it when
// the wait is over. Awaiting another Sequence starts it and waits for its end.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
struct SequenceRecord;
}

enum class WaitKind { None, ScaledTime, RealTime, NextFrame, EndOfFrame, FixedStep, Until, Child };

class Sequence {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;  // for ScaledTime / RealTime
    std::function<bool()> predicate;
    detail::SequenceRecord* child = nullptr;
    detail::SequenceRecord* record = nullptr;
    std::exception_ptr error;

    // Sequence frames come from a pool of recycled blocks, so starting one in
    // the middle of play does not go to the heap once the game is warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    // Awaitables are taken into the frame by value; they hold nothing that a
    // copy could free twice (see WaitUntil).
    template <class Awaitable>
    std::decay_t<Awaitable> await_transform(Awaitable&& a) {
      return std::forward<Awaitable>(a);
    }
    struct ChildAwaiter {
      std::coroutine_handle<promise_type> child;
      bool await_ready() const noexcept { return false; }
      bool await_suspend(std::coroutine_handle<promise_type> parent);
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Sequence&& awaited);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return bool(handle_); }

 private:
  Handle handle_;
};

inline Sequence::promise_type::ChildAwaiter Sequence::promise_type::await_transform(
    Sequence&& awaited) {
  return ChildAwaiter{awaited.release()};
}

// Waits `seconds` of scaled game time (never ends while the time scale is 0).
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct SimpleWait {
  WaitKind kind;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const { h.promise().wait = kind; }
  void await_resume() const noexcept {}
};
inline SimpleWait NextFrame() {
  return {WaitKind::NextFrame};
}
inline SimpleWait EndOfFrame() {
  return {WaitKind::EndOfFrame};
}
inline SimpleWait NextFixedStep() {
  return {WaitKind::FixedStep};
}

// Checked once per frame after the Updates. With GCC 12, give a predicate that
// owns something (captures a shared_ptr or a string by value) a name before the
// co_await: a lambda written inside a co_await expression may be destroyed
// twice by that compiler. Capturing references or plain pointers is safe.
// The predicate moves into the
// sequence when the wait begins, so the awaitable itself holds only a plain
// pointer: GCC 12 can duplicate temporaries of a co_await expression, and a
// duplicated owner would free the predicate twice.
struct WaitUntil {
  template <class F>
  WaitUntil(F predicate) : cell(new std::function<bool()>(std::move(predicate))) {}
  std::function<bool()>* cell;
  bool await_ready() const { return (*cell)(); }
  void await_suspend(Sequence::Handle h) {
    h.promise().wait = WaitKind::Until;
    h.promise().predicate = std::move(*cell);
    delete cell;
    cell = nullptr;
  }
  void await_resume() noexcept { delete cell; }  // when it held at once
};
inline WaitUntil WaitWhile(std::function<bool()> p) {
  return WaitUntil{[p = std::move(p)] { return !p(); }};
}

}  // namespace engine
