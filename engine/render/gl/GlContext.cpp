/*
 * Obtains a window and GL context by trying the entries of kKinds in order and keeping the first
 * that works. Create starts SDL video, then requests attributes, opens a window and asks for a
 * context for each entry. On success the context is already current, and the object owns
 * everything until its destructor releases it.
 */
#include "engine/render/gl/GlContext.hpp"

#include <epoxy/gl.h>

namespace engine::gl {
namespace {

struct ContextKind {
  int profile, major, minor;
  bool gles;
};
// The order is the preference: desktop core first, ES as the fallback.
constexpr ContextKind kKinds[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
                                  {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}};

// SDL reads these attributes when it creates the window and context, so they must be set before
// both. That is why each attempt opens a new window.
void RequestContext(const ContextKind& kind) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

std::unique_ptr<GlContext> GlContext::Create(const WindowSettings& settings, std::string& error) {
  // An explicit SDL_VIDEODRIVER in the environment still wins over this.
  if (settings.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Touches arrive as touches; the input layer makes the first one the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The driver hint is read during this call, so it has to be set earlier. On failure no GlContext
  // exists yet, so its destructor does not release a subsystem that never started.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<GlContext> ctx(new GlContext);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (settings.offscreen) flags |= SDL_WINDOW_HIDDEN;
  std::string why;
  for (const ContextKind& kind : kKinds) {
    RequestContext(kind);
    ctx->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!ctx->window_) {
      why = std::string("SDL window: ") + SDL_GetError();
      continue;
    }
    ctx->context_ = SDL_GL_CreateContext(ctx->window_);
    if (ctx->context_) {
      ctx->gles_ = kind.gles;
      SDL_GL_MakeCurrent(ctx->window_, ctx->context_);
      return ctx;
    }
    why = std::string("GL context: ") + SDL_GetError();
    SDL_DestroyWindow(ctx->window_);
    // Cleared so that the destructor does not destroy the same window again after the last
    // attempt.
    ctx->window_ = nullptr;
  }
  // Only the reason of the last attempt is reported.
  error = why;
  return nullptr;  // the destructor gives the video subsystem back
}

GlContext::~GlContext() {
  // The context goes before its window, and the video subsystem after both.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlContext::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

std::string GlContext::describe() const {
  // glGetString needs a current context; a null result prints as "?".
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(gles_ ? "OpenGL ES " : "OpenGL ") + (version ? version : "?") + " on " +
         (renderer ? renderer : "?");
}

void GlContext::makeCurrent() const {
  SDL_GL_MakeCurrent(window_, context_);
}

void GlContext::swap() const {
  SDL_GL_SwapWindow(window_);
}

}  // namespace engine::gl
