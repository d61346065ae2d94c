#pragma once
// The dispatcher's worker: runs the callbacks handed over for the SDK's
// worker thread, one at a time, and returns once each has run. Natively a
// long-lived thread (DispatcherWorker.cpp); on the web, where the module runs
// without threads, the callback runs right there, still seen as the worker
// (DispatcherWorkerWeb.cpp). Either way the frame waits for it, so handlers
// land at the same place in every run.

#include <functional>
#include <memory>

#include "sdk/core/Dispatcher.hpp"

namespace sdk {

class Dispatcher::Worker {
 public:
  static std::unique_ptr<Worker> Start();
  virtual ~Worker() = default;
  virtual void run(std::function<void()> job) = 0;

 protected:
  // Runs `job` guarded, with OnWorkerThread() true while it runs.
  static void RunAsWorker(const std::function<void()>& job);
};

}  // namespace sdk
