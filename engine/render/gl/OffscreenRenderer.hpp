#pragma once
// Frames drawn without a window: an SDL off-screen GL context and a
// framebuffer the size of the Screen. Headless runs use it for screen
// captures; tests use it to look at what the renderer draws.

#include <memory>
#include <string>

#include "engine/render/ScreenCapture.hpp"
#include "engine/render/gl/GlContext.hpp"
#include "engine/render/gl/Renderer.hpp"

namespace engine::gl {

class OffscreenRenderer final : public FrameSource {
 public:
  // Null with `error` set where no GL context can be had.
  static std::unique_ptr<OffscreenRenderer> Create(std::string& error);
  ~OffscreenRenderer() override;

  bool grab(Bitmap& out, std::string& error) override;
  // Draws the world into the framebuffer, which stays bound; false with
  // `error` set when the framebuffer cannot be made.
  bool drawFrame(std::string& error);
  const GlContext& context() const { return *context_; }
  Renderer& renderer() { return *renderer_; }

 private:
  OffscreenRenderer() = default;
  void resize(glm::ivec2 size);
  std::unique_ptr<GlContext> context_;
  std::unique_ptr<Renderer> renderer_;
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  glm::ivec2 size_{0, 0};
};

// Lets ScreenCapture make an OffscreenRenderer on first use where no window
// draws frames (the headless game).
void InstallOffscreenCapture();

}  // namespace engine::gl
