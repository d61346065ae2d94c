#include "app/media/MediaEntry.hpp"

#include <SDL.h>

#include <cstdlib>

#include "engine/render/gl/OffscreenRenderer.hpp"

namespace {

// The video subsystem a display check found working is kept up until the
// windowed run is over: the window takes its own hold on it, so SDL connects
// to the display (and reads its input method's tables) once, not twice.
bool heldByCheck = false;

void ReleaseCheckedDisplay() {
  if (!heldByCheck) return;
  heldByCheck = false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

extern "C" {

// SDL falls back to a video driver that shows nothing when no real display
// answers; a game nobody can see is not a windowed run.
void homeday_media_why_no_display(std::string* reason) {
  reason->clear();
  ReleaseCheckedDisplay();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *reason = std::string("the display cannot be opened (") + SDL_GetError() + ")";
    return;
  }
  const std::string driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    *reason = "the display cannot be opened (SDL found only its '" + driver + "' video driver)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  heldByCheck = true;
}

int homeday_media_run_windowed(const homeday::WindowedOptions* options) {
  const int status = homeday::RunWindowed(*options);
  ReleaseCheckedDisplay();
  return status;
}

engine::FrameSource* homeday_media_offscreen_source(std::string* error) {
  return engine::gl::OffscreenRenderer::Create(*error).release();
}
}
