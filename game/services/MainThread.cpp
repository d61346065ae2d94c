#include "game/services/MainThread.hpp"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "sdk/core/Dispatcher.hpp"

namespace services {

namespace {

// Order 101: right after the SDK dispatcher (order 100) in the input phase.
constexpr int kAfterSdkDispatch = 101;

class MainThreadQueue final : public engine::Service {
 public:
  MainThreadQueue() {
    engine::World::current().addSystem(
        engine::Phase::Input, [this] { run(); }, kAfterSdkDispatch);
  }
  void post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(fn));
  }

 private:
  void run() {
    std::vector<std::function<void()>> due;
    {
      std::lock_guard lock(mutex_);
      due.swap(queued_);
    }
    for (auto& fn : due) engine::World::current().guarded(nullptr, "SDK callback", fn);
  }
  std::mutex mutex_;
  std::vector<std::function<void()>> queued_;
};

}  // namespace

void PrepareMainThreadQueue() {
  engine::World::current().service<MainThreadQueue>();
}

void OnMainThread(std::function<void()> fn) {
  if (!sdk::Dispatcher::OnWorkerThread()) {
    fn();
    return;
  }
  // The main thread waits at the dispatch point while the worker runs, and
  // the queue was made on the main thread, so finding it here is safe.
  if (auto* queue = engine::World::current().findService<MainThreadQueue>())
    queue->post(std::move(fn));
  else
    engine::Log::Error("services: an SDK callback came before the main-thread queue was made");
}

}  // namespace services
