#pragma once
// The game's window: an SDL window with its GL context and renderer. It
// feeds the window's events to the input layer (the mouse as pointer and
// first touch, real touches as touches, the keyboard), keeps Screen at the
// drawable size, and is the frame source screen captures read from.

#include <array>
#include <memory>
#include <string>

#include "engine/render/ScreenCapture.hpp"
#include "engine/render/gl/GlContext.hpp"
#include "engine/render/gl/Renderer.hpp"

namespace engine::gl {

class GameWindow final : public FrameSource {
 public:
  // Null with `error` set when no window or GL context can be had.
  static std::unique_ptr<GameWindow> Open(const WindowSettings& settings, std::string& error);
  ~GameWindow() override;

  // Handles the queued window events; false once the window was closed.
  bool pumpEvents();
  // Draws the world as it is now into the back buffer.
  void drawFrame();
  void present();
  void setTitle(const std::string& title);
  bool grab(Bitmap& out, std::string& error) override;
  const GlContext& context() const { return *context_; }
  // What drawing costs, for the --stats lines.
  Renderer& renderer() { return *renderer_; }

 private:
  GameWindow() = default;
  void handle(const SDL_Event& e);
  void pointerButton(const SDL_MouseButtonEvent& e, bool down);
  void finger(const SDL_TouchFingerEvent& e);
  void syncScreen();
  Vec2 toPixels(int x, int y) const;

  std::unique_ptr<GlContext> context_;
  std::unique_ptr<Renderer> renderer_;
  bool open_ = true;
  // Presses that went to the game (not to an overlay), so their release does too.
  std::array<bool, 3> buttonInGame_{};
};

}  // namespace engine::gl
