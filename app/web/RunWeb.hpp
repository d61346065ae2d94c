#pragma once
// The game in a browser page: the canvas is the window, the browser calls
// the frame (the loop returns to it every frame), and the page is told what
// it must show around the game (web/homeday-page.js).

#include "app/windowed/RunWindowed.hpp"

namespace homeday::web {

// Opens the canvas, runs `options.start` and hands the frames to the browser.
// Returns only when the canvas cannot be opened (1); otherwise main returns
// to the browser and the game goes on in its frames.
int RunWeb(const WindowedOptions& options);

}  // namespace homeday::web
