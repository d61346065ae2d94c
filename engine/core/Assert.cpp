/*
 * Turns failed checks into exceptions and records the main thread in two flags, one shared by all
 * threads and one per thread.
 */
#include "engine/core/Assert.hpp"

#include <atomic>
#include <string>

namespace engine::detail {

std::atomic<bool> gMainThreadMarked{false};
constinit thread_local bool tIsMainThread = false;

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  throw AssertionFailure(std::string(file) + ":" + std::to_string(line) + ": " + condition + ": " +
                         message);
}

void MarkMainThread() {
  // Once a thread is marked, later calls change nothing.
  if (gMainThreadMarked.load(std::memory_order_acquire)) return;
  tIsMainThread = true;
  gMainThreadMarked.store(true, std::memory_order_release);
}

}  // namespace engine::detail
