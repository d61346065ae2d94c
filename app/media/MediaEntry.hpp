#pragma once
// What the media module (libhomeday_media.so: window, GL, sound device,
// desktop links) offers the game. The game loads it only when it opens a
// window or draws off-screen, so a headless run never loads the window, GL
// or sound libraries. The module is built with the game by the same
// compiler, and its engine code is the game's own (the executable exports
// it), so C++ types cross freely.

#include <string>

#include "app/windowed/RunWindowed.hpp"

namespace engine {
class FrameSource;
}

extern "C" {
// Empty when a real window can be opened, else why not.
void homeday_media_why_no_display(std::string* reason);
// RunWindowed in the module.
int homeday_media_run_windowed(const homeday::WindowedOptions* options);
// A new off-screen renderer for screen captures; null with `error` set
// where no GL context can be had.
engine::FrameSource* homeday_media_offscreen_source(std::string* error);
}
