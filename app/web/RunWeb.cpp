#include "app/web/RunWeb.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/web/PageWeb.hpp"
#include "app/web/TextBoxWeb.hpp"
#include "app/windowed/FrameStats.hpp"
#include "app/windowed/ShareToast.hpp"
#include "app/windowed/WindowServices.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Application.hpp"
#include "engine/render/gl/GameWindow.hpp"
#include "engine/store/Prefs.hpp"

namespace homeday::web {
namespace {

using SteadyClock = std::chrono::steady_clock;

// One frame per call from the browser. A store commit is written through to
// IndexedDB before anything it led to is shown: the frame that committed is
// not drawn, and the game waits, until the page says the write is done; then
// that frame is drawn and play goes on.
class WebLoop {
 public:
  WebLoop(const WindowedOptions& options, std::unique_ptr<engine::gl::GameWindow> window)
      : options_(options), window_(std::move(window)) {
    engine::World::current().addSystem(engine::Phase::Render, [this] { draw(); });
    // Every commit of the store (a set, a batch, a delete) reaches the page.
    engine::Prefs& store = engine::Prefs::instance();
    store.addWriteListener([](const std::string&, const engine::PrefValue&) { StoreCommitted(); });
    store.addDeleteListener([](const std::string&) { StoreCommitted(); });
  }

  static void Frame(void* self) { static_cast<WebLoop*>(self)->frame(); }

 private:
  void frame() {
    if (!window_->pumpEvents()) engine::Application::Quit();
    if (engine::Application::isQuitting()) return end();
    if (StoreWritePending()) return;
    if (drawOwed_) {
      drawOwed_ = false;
      window_->drawFrame();
      return;
    }
    const auto start = SteadyClock::now();
    engine::World::current().step(clock_.nextFrame() * options_.slowMotion);
    textBox_.follow();
    shareToast_.update(SteadyClock::now());
    const double work = std::chrono::duration<double>(SteadyClock::now() - start).count();
    ReportFrame(work * 1000);
    if (options_.stats) {
      const double frame = std::chrono::duration<double>(SteadyClock::now() - last_).count();
      if (auto summary = stats_.add(frame, work))
        std::fprintf(stderr, "homeday: stats: %s\n", summary->c_str());
    }
    last_ = SteadyClock::now();
    if (++frames_ == 1) FirstFrameShown();
    if (options_.frames && frames_ >= *options_.frames) engine::Application::Quit();
  }

  void draw() {
    if (StoreWritePending()) {
      drawOwed_ = true;
      return;
    }
    window_->drawFrame();
  }

  // A page cannot close itself (only a window a script opened): the loop
  // stops and the page says the game has ended.
  void end() {
    emscripten_cancel_main_loop();
    engine::Log::Info("the game has ended; the page says so (a page cannot close its tab)");
    GameEnded();
  }

  WindowedOptions options_;
  std::unique_ptr<engine::gl::GameWindow> window_;
  engine::RealClock clock_;
  FrameStats stats_;
  TextBox textBox_;
  ShareToast shareToast_;  // a page has no share sheet either
  SteadyClock::time_point last_ = SteadyClock::now();
  long long frames_ = 0;
  bool drawOwed_ = false;
};

}  // namespace

int RunWeb(const WindowedOptions& options) {
  // Keys go to the game only while the canvas has the focus, so the page's
  // text box takes its own typing.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  engine::gl::WindowSettings settings;
  settings.width = options.width;  // the page's style sizes the canvas in the end
  settings.height = options.height;
  settings.title = options.title;
  std::string error;
  auto window = engine::gl::GameWindow::Open(settings, error);
  if (!window) {
    engine::Log::Error("cannot open the game's canvas: " + error);
    return 1;
  }
  UseWindowServices();
  if (options.start) options.start();
  // The loop outlives main, which the browser's frames follow.
  static WebLoop* loop = nullptr;
  loop = new WebLoop(options, std::move(window));
  // 0: the browser's own frame rate (requestAnimationFrame); true: main
  // does not return into the caller, whose stack is gone.
  emscripten_set_main_loop_arg(&WebLoop::Frame, loop, 0, true);
  return 0;
}

}  // namespace homeday::web
