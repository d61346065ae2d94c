#include "app/windowed/RunWindowed.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/windowed/FrameStats.hpp"
#include "app/windowed/ShareToast.hpp"
#include "app/windowed/WindowServices.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Application.hpp"
#include "engine/render/gl/GameWindow.hpp"
#include "engine/store/Prefs.hpp"

namespace homeday {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The kernel keeps the start time in clock ticks since boot (field 22 of
// /proc/self/stat); /proc/uptime has the time since boot now.
double SecondsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');  // the command name may hold spaces
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  double uptime = 0;
  std::ifstream("/proc/uptime") >> uptime;
  return uptime - std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The platform's default when the game sets no frame rate: a desktop display's.
constexpr int kDefaultFrameRate = 60;

SteadyClock::duration FrameBudget() {
  const int fps = engine::Application::targetFrameRate();
  const int target = fps > 0 ? fps : kDefaultFrameRate;
  return std::chrono::duration_cast<SteadyClock::duration>(
      std::chrono::duration<double>(1.0 / target));
}

class WindowedLoop {
 public:
  WindowedLoop(const WindowedOptions& options, std::unique_ptr<engine::gl::GameWindow> window)
      : options_(options), window_(std::move(window)) {
    window_->renderer().countFragments(options_.stats);
    drawSystem_ =
        engine::World::current().addSystem(engine::Phase::Render, [this] { window_->drawFrame(); });
  }
  ~WindowedLoop() { engine::World::current().removeSystem(drawSystem_); }

  void run() {
    engine::RealClock clock;
    auto frameStart = SteadyClock::now();
    for (long long frame = 0; !options_.frames || frame < *options_.frames; ++frame) {
      if (!window_->pumpEvents()) engine::Application::Quit();
      if (engine::Application::isQuitting()) return;
      const double dt = clock.nextFrame();
      engine::World::current().step(dt * options_.slowMotion);
      window_->present();
      const auto workDone = SteadyClock::now();
      shareToast_.update(workDone);
      if (options_.stats) {
        if (frame == 0) reportFirstFrame();
        showStats(dt, std::chrono::duration<double>(workDone - frameStart).count());
      }
      if (engine::Application::isQuitting()) return;
      frameStart += FrameBudget();
      // Running late (a long load): start the next frame now, not in a burst.
      if (frameStart < workDone) frameStart = workDone;
      std::this_thread::sleep_until(frameStart);
    }
  }

 private:
  void showStats(double dt, double work) {
    const engine::gl::FrameCounts& counts = window_->renderer().counts();
    stats_.addDrawing(counts.draws, counts.fragmentsPerPixel);
    auto summary = stats_.add(dt, work);
    if (!summary) return;
    window_->setTitle(options_.title + " - " + *summary);
    std::fprintf(stderr, "homeday: stats: %s\n", summary->c_str());
    if (!stats_.drawing().empty())
      std::fprintf(stderr, "homeday: stats: %s\n", stats_.drawing().c_str());
  }
  // Start-up as a player sees it: from the process start to the first
  // frame on the screen.
  static void reportFirstFrame() {
    std::fprintf(stderr, "homeday: first frame after %.1f ms\n", SecondsSinceProcessStart() * 1000);
  }

  const WindowedOptions& options_;
  std::unique_ptr<engine::gl::GameWindow> window_;
  FrameStats stats_;
  ShareToast shareToast_;
  int drawSystem_ = 0;
};

}  // namespace

int RunWindowed(const WindowedOptions& options) {
  engine::gl::WindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  settings.fullscreen = options.fullscreen;
  settings.title = options.title;
  // The start scene reads the store at once: it is opened (on a first start,
  // created) on another thread while the window and its GL context are made.
  auto store = std::async(std::launch::async, [] { engine::Prefs::instance(); });
  std::string error;
  auto window = engine::gl::GameWindow::Open(settings, error);
  store.get();
  if (!window) {
    engine::Log::Error("cannot open the game window: " + error);
    return 1;
  }
  UseWindowServices();
  if (options.start) options.start();
  WindowedLoop(options, std::move(window)).run();
  return 0;
}

}  // namespace homeday
