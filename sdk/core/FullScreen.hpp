#pragma once
// The one full-screen surface the SDKs share: an interstitial, a rewarded
// video, a consent form or a review dialog is an engine overlay (title, body,
// buttons) that the renderer draws over the game and that takes the pointer.
// Only one is on screen at a time, whichever network shows it.
//
// Headless runs have nobody to press its buttons, so it closes by itself once
// its duration has passed (unscaled time, so a paused game does not stop it).
// The windowed game turns that off and waits for the player.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/World.hpp"

namespace engine {
struct Overlay;
}

namespace sdk {

struct FullScreenButton {
  std::string label;
  bool closes = true;
};

struct FullScreenContent {
  std::string title;
  std::string body;
  double seconds = 5;
  std::vector<FullScreenButton> buttons;
  engine::Color color{0.1f, 0.1f, 0.12f, 0.96f};
  // With a countdown (a rewarded video), the closing buttons appear only
  // once it has run out; until then the corner reads "<countdownLabel> N s".
  double closeAfter = 0;
  std::string countdownLabel = "Close in";
};

struct FullScreenClosed {
  std::string button;  // the closing button pressed; empty when it closed by itself
  double seconds = 0;  // how long it was on screen
};

class FullScreen final : public engine::Service {
 public:
  using OnButton = std::function<void(const std::string& label)>;
  using OnClosed = std::function<void(const FullScreenClosed&)>;

  static FullScreen& current() { return engine::World::current().service<FullScreen>(); }
  // Headless default: true.
  static void SetAutoClose(bool autoClose);
  static bool AutoClose();

  FullScreen();

  bool isShowing() const { return overlay_ != 0; }
  // False (and nothing shown) while another one is on screen. Presses are
  // handled at the SDK's next dispatch point: `onButton` for buttons that do
  // not close, `onClosed` once when it goes away.
  bool present(FullScreenContent content, OnButton onButton, OnClosed onClosed);

 private:
  void tick();
  void close(const std::string& button);
  // What the overlay shows after `shownSeconds_` on screen.
  engine::Overlay overlayNow();
  int countdownLeft() const;

  std::mutex pressMutex_;  // presses may come from any thread
  std::vector<std::string> pressed_;
  FullScreenContent content_;
  OnButton onButton_;
  OnClosed onClosed_;
  int overlay_ = 0;
  double shownSeconds_ = 0;
  int shownCountdown_ = -1;  // the countdown the overlay shows now
};

}  // namespace sdk
