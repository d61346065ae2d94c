#pragma once
// What a game with a window uses besides the window: sound through SDL_mixer
// (silent where there is no sound device) and links opened by the system.
// The desktop loop and the web page both start with it.

namespace homeday {

void UseWindowServices();

}  // namespace homeday
