#include "sdk/core/DispatcherWorker.hpp"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace sdk {
namespace {

// One long-lived thread that runs the callbacks it is handed, one at a time,
// while the main thread waits for each to finish.
class ThreadWorker final : public Dispatcher::Worker {
 public:
  ThreadWorker() : thread_([this] { loop(); }) {}
  ~ThreadWorker() override {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  void run(std::function<void()> job) override {
    std::unique_lock lock(mutex_);
    job_ = std::move(job);
    wake_.notify_all();
    done_.wait(lock, [this] { return !job_; });
  }

 private:
  void loop() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stop_ || job_; });
      if (!job_) return;
      auto job = job_;
      lock.unlock();
      RunAsWorker(job);
      lock.lock();
      job_ = nullptr;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::function<void()> job_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<Dispatcher::Worker> Dispatcher::Worker::Start() {
  return std::make_unique<ThreadWorker>();
}

}  // namespace sdk
