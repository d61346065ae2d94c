#pragma once
// HOMEDAY_ASSERT(condition, message): a check of something the code relies
// on and that no input should be able to break. A failed check throws
// AssertionFailure naming the file, the line, the condition and the message;
// on the main thread the frame loop's guard logs it like any other failure
// and the frame goes on.
//
// Scene handles are resolved on the main thread only (every Behaviour runs
// there); Ref resolution checks it, so a worker thread that reaches into the
// scene is caught where it happens instead of as a rare race.

#include <atomic>
#include <stdexcept>

namespace engine {

class AssertionFailure : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file,
                               int line);
// The thread that made the first World is the main thread; before any World
// exists every thread counts as main.
void MarkMainThread();
extern std::atomic<bool> gMainThreadMarked;
extern constinit thread_local bool tIsMainThread;  // set on the thread that marked itself
// Inline: every scene handle resolved asks it.
inline bool OnMainThread() {
  return !gMainThreadMarked.load(std::memory_order_acquire) || tIsMainThread;
}
}  // namespace detail

}  // namespace engine

#define HOMEDAY_ASSERT(condition, message) \
  ((condition) ? void(0) : ::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
