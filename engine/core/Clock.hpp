#pragma once
// Where a frame's duration comes from. Headless runs use a fixed simulated
// frame time and never sleep, so a minute of game time costs milliseconds and
// every run repeats exactly; the windowed game measures the real clock.

#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the previous frame.
  virtual double nextFrame() = 0;
};

class HeadlessClock final : public Clock {
 public:
  explicit HeadlessClock(double frameSeconds = 1.0 / 60) : frame_(frameSeconds) {}
  double nextFrame() override { return frame_; }
  double frameSeconds() const { return frame_; }

 private:
  double frame_;
};

class RealClock final : public Clock {
 public:
  RealClock() : last_(std::chrono::steady_clock::now()) {}
  double nextFrame() override {
    const auto now = std::chrono::steady_clock::now();
    const double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return dt;
  }

 private:
  std::chrono::steady_clock::time_point last_;
};

}  // namespace engine
