#pragma once
// The windowed game: a window with the renderer, sound through SDL_mixer,
// links opened by the desktop, and the frame loop on the real clock.

#include <functional>
#include <optional>
#include <string>

namespace homeday {

struct WindowedOptions {
  int width = 1280;  // --window WxH
  int height = 720;
  bool fullscreen = false;          // --fullscreen
  bool stats = false;               // --stats: frames per second and frame time in the title
  double slowMotion = 1;            // --slow-motion: each frame advances the game by dt * this
  std::optional<long long> frames;  // stop after this many frames (smoke runs)
  std::string title = "Homeday";
  // Runs once the window, sound and link opener are ready, before the first
  // frame: where the app loads its start scene, so the scene's sources play
  // on the sound device.
  std::function<void()> start;
};

// Runs the current World until the window is closed, Application::Quit is
// called or `frames` have run.
// Returns 0, or 1 when no window could be opened (the reason is logged).
int RunWindowed(const WindowedOptions& options);

}  // namespace homeday
