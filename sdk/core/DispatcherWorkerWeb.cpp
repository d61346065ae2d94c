#include "sdk/core/DispatcherWorker.hpp"

namespace sdk {
namespace {

// The web module has no threads (they would need cross-origin isolation):
// the callback runs on the main thread while the dispatcher waits, exactly
// where the thread would have run it, and sees itself on the worker.
class InlineWorker final : public Dispatcher::Worker {
 public:
  void run(std::function<void()> job) override { RunAsWorker(job); }
};

}  // namespace

std::unique_ptr<Dispatcher::Worker> Dispatcher::Worker::Start() {
  return std::make_unique<InlineWorker>();
}

}  // namespace sdk
