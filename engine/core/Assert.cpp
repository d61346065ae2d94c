/*
 * Throws failed checks as exceptions carrying their place and text, and remembers the first marked
 * thread for OnMainThread() to compare with.
 */
#include "engine/core/Assert.hpp"

#include <atomic>
#include <string>
#include <thread>

namespace engine::detail {

namespace {
std::atomic<bool> marked{false};
std::thread::id mainThread;
}  // namespace

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  throw AssertionFailure(std::string(file) + ":" + std::to_string(line) + ": " + condition + ": " +
                         message);
}

void MarkMainThread() {
  if (marked.load(std::memory_order_acquire)) return;
  mainThread = std::this_thread::get_id();
  // Released after the id is written, so a thread that sees the flag also sees the id.
  marked.store(true, std::memory_order_release);
}

bool OnMainThread() {
  return !marked.load(std::memory_order_acquire) || std::this_thread::get_id() == mainThread;
}

}  // namespace engine::detail
