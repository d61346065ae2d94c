/*
 * Draws the world into a framebuffer of its own and copies the pixels out, so a capture needs no
 * visible window. Create makes the context and then the renderer, or returns null with the reason;
 * grab runs drawFrame, which fits the buffers to the Screen and draws, and then reads from the
 * framebuffer that was left bound. The installed factory hands such an object to ScreenCapture.
 */
#include "engine/render/gl/OffscreenRenderer.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/Screen.hpp"

namespace engine::gl {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(std::string& error) {
  WindowSettings settings;
  settings.offscreen = true;
  settings.width = Screen::width();
  settings.height = Screen::height();
  // Started before the context so that both can proceed at once; font.get() below waits for the
  // result.
  auto font = Renderer::BakeFont();
  auto context = GlContext::Create(settings, error);
  if (!context) return nullptr;
  std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer);
  r->context_ = std::move(context);
  try {
    r->renderer_ = std::make_unique<Renderer>(r->context_->gles(), font.get());
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  Log::Info("off-screen renderer: " + r->context_->describe());
  return r;
}

OffscreenRenderer::~OffscreenRenderer() {
  // The renderer's GL objects and the three names below belong to this context, so it must be
  // current before they are deleted. After a failed Create renderer_ is null and the reset does
  // nothing.
  context_->makeCurrent();
  renderer_.reset();
  if (framebuffer_) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
  }
}

void OffscreenRenderer::resize(glm::ivec2 size) {
  // Storage is made anew only when the Screen changes size. size_ starts at 0 by 0, so the first
  // real size gets past this test and creates the objects.
  if (size == size_) return;
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  size_ = size;
}

bool OffscreenRenderer::drawFrame(std::string& error) {
  context_->makeCurrent();
  resize({Screen::width(), Screen::height()});
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the off-screen framebuffer is incomplete";
    return false;
  }
  renderer_->draw(size_);
  return true;
}

bool OffscreenRenderer::grab(Bitmap& out, std::string& error) {
  if (!drawFrame(error)) return false;
  out = renderer_->read(size_);
  return true;
}

void InstallOffscreenCapture() {
  ScreenCapture::SetFallbackFactory([](std::string& error) -> std::unique_ptr<FrameSource> {
    auto r = OffscreenRenderer::Create(error);
    if (!r) Log::Error("screen capture is unavailable: no GL context could be made: " + error);
    return r;
  });
}

}  // namespace engine::gl
