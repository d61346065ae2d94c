#pragma once
// The SDKs' clock and mailman. Every SDK result (a load that completes, a form
// that closes, a message that arrives) is decided here on the main thread at
// one point of the frame, the dispatch point (the input phase, after input and
// overlay presses, before Start and Update). Latencies count dispatch points,
// so they are game frames.
//
// Callbacks into the game are then handed over either on the SDK's worker
// thread (what a real SDK does: the game must hop back to the main thread
// itself) or on the main thread right there, when the caller asked for that.
// The frame waits at the dispatch point until the worker has run what it was
// handed, so what handlers do lands at the same place in every run and a
// headless transcript repeats exactly.
//
// SDK calls are made on the main thread or from inside an SDK callback (the
// main thread is waiting then), never from threads of the game's own.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/World.hpp"

namespace sdk {

enum class Delivery { Worker, MainThread };

class Dispatcher final : public engine::Service {
 public:
  static Dispatcher& current() { return engine::World::current().service<Dispatcher>(); }
  Dispatcher();
  ~Dispatcher() override;

  // Runs `decide` on the main thread at the `frames`-th dispatch point from
  // now (at least the next one: a result never arrives inside the call).
  void after(int frames, std::function<void()> decide);
  // Hands `callback` to the game at this dispatch point, or at the next one
  // when called outside it. Callbacks run in the order they were handed over.
  void deliver(Delivery how, std::function<void()> callback);
  // Runs `fn` at every dispatch point before the due results (presenters,
  // message schedules); in the order they were added.
  void everyFrame(std::function<void()> fn);

  // Dispatch points passed so far.
  long long frame() const { return frame_; }
  // True inside a callback that the worker thread is running.
  static bool OnWorkerThread();

  class Worker;  // DispatcherWorker.hpp

 private:
  struct Timed {
    long long due;
    long long order;
    std::function<void()> decide;
  };
  struct Handover {
    Delivery how;
    std::function<void()> callback;
  };

  void dispatch();
  void runDue();
  void runHandovers();

  std::vector<std::function<void()>> tickers_;
  std::vector<Timed> timed_;
  std::vector<Handover> handovers_;
  std::unique_ptr<Worker> worker_;
  long long frame_ = 0;
  long long nextOrder_ = 0;
};

}  // namespace sdk
