#pragma once
// An SDL window with an OpenGL context: GL 3.3 core where the driver has it,
// otherwise OpenGL ES 3.0. Only the subset common to both is used, so a phone
// build needs no other renderer. With `offscreen` the window is SDL's
// off-screen one (no display needed); drawing then goes to a framebuffer.

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/core/Math.hpp"

namespace engine::gl {

struct WindowSettings {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool offscreen = false;
  std::string title = "Homeday";
};

class GlContext {
 public:
  // Null with `error` set when SDL or the driver cannot give a context.
  static std::unique_ptr<GlContext> Create(const WindowSettings& settings, std::string& error);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  SDL_Window* window() const { return window_; }
  glm::ivec2 drawableSize() const;
  bool gles() const { return gles_; }
  // "OpenGL 4.5 (Core Profile) Mesa ..." for the log.
  std::string describe() const;
  void makeCurrent() const;
  void swap() const;

 private:
  GlContext() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool gles_ = false;
};

}  // namespace engine::gl
