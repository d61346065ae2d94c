#include "sdk/core/Dispatcher.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "sdk/core/DispatcherWorker.hpp"

namespace sdk {

namespace {

thread_local bool onWorker = false;

// SDK code and game handlers run guarded: a failure costs one logged error
// and the frame goes on.
void Guarded(const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("sdk: ") + what + " failed: " + e.what());
  } catch (...) {
    engine::Log::Error(std::string("sdk: ") + what + " failed: unknown exception");
  }
}

}  // namespace

void Dispatcher::Worker::RunAsWorker(const std::function<void()>& job) {
  onWorker = true;
  Guarded("event handler", job);
  onWorker = false;
}

Dispatcher::Dispatcher() {
  // Order 100: after the input system and the pointer routing (order 0), so
  // an overlay button pressed this frame is handled at this frame's point.
  engine::World::current().addSystem(
      engine::Phase::Input, [this] { dispatch(); }, 100);
}

Dispatcher::~Dispatcher() = default;

bool Dispatcher::OnWorkerThread() {
  return onWorker;
}

void Dispatcher::after(int frames, std::function<void()> decide) {
  timed_.push_back({frame_ + std::max(frames, 1), nextOrder_++, std::move(decide)});
}

void Dispatcher::deliver(Delivery how, std::function<void()> callback) {
  handovers_.push_back({how, std::move(callback)});
}

void Dispatcher::everyFrame(std::function<void()> fn) {
  tickers_.push_back(std::move(fn));
}

void Dispatcher::dispatch() {
  ++frame_;
  // Callbacks handed over since the last point (a show called from Update)
  // go first: they happened earlier.
  runHandovers();
  for (std::size_t i = 0; i < tickers_.size(); ++i) {
    const auto fn = tickers_[i];
    Guarded("sdk frame", fn);
  }
  runDue();
  runHandovers();
}

void Dispatcher::runDue() {
  // What is decided now may schedule more; those are due later (frame_ + 1
  // at the earliest), so this loop ends.
  while (true) {
    auto it = std::min_element(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (it == timed_.end() || it->due > frame_) return;
    auto decide = std::move(it->decide);
    timed_.erase(it);
    Guarded("sdk result", decide);
  }
}

void Dispatcher::runHandovers() {
  // A handler may hand over more (a load started from a closed event); they
  // run in this same pass, after the ones before them.
  for (std::size_t i = 0; i < handovers_.size(); ++i) {
    Handover h = handovers_[i];
    if (h.how == Delivery::MainThread) {
      Guarded("event handler", h.callback);
      continue;
    }
    if (!worker_) worker_ = Worker::Start();
    worker_->run(std::move(h.callback));
  }
  handovers_.clear();
}

}  // namespace sdk
