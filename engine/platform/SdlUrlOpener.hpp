#pragma once
#include <string>

namespace engine {

// Hands a link to the desktop (SDL_OpenURL starts the system's opener
// directly, without a shell). For Application::SetUrlOpener in the windowed
// build. False, with the reason logged, when the system refuses.
bool OpenUrlWithSdl(const std::string& url);

}  // namespace engine
