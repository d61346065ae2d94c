/*
 * Opens a link through SDL, turning its zero-on-success result into true and logging failures.
 */
#include "engine/platform/SdlUrlOpener.hpp"

#include <SDL.h>

#include "engine/core/Log.hpp"

namespace engine {

bool OpenUrlWithSdl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Error("SDL_OpenURL(" + url + "): " + SDL_GetError());
  return false;
}

}  // namespace engine
