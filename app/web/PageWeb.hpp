#pragma once
// What the game asks of the page around it (web/homeday-page.js): each call
// reaches the page's `Module.homeday` hooks and does nothing where there is
// no page (the web build under node).

#include <exception>
#include <string>

#include "engine/core/Log.hpp"

namespace homeday::web {

// Runs what the page asked for (outside the game's frame) as the loop runs a
// callback: a failure costs one logged error, never the page.
template <class Fn>
void Guarded(const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(what) + " failed: " + e.what());
  }
}

// Running in a browser page (not under node).
bool InPage();
// The first frame is on the canvas: the page takes its loading screen away.
void FirstFrameShown();
// The game ended (EXIT): the page says what a page can do about it.
void GameEnded();
// A store commit has happened: the page writes the data folder through to
// IndexedDB.
void StoreCommitted();
// A write-through to IndexedDB is still under way: nothing the commit led to
// may be shown to the player yet.
bool StoreWritePending();
// The page's text box over the canvas for the focused input field: shown at
// `rect` (CSS pixels from the top left: x, y, width, height) with `text`;
// hidden when `shown` is false.
void ShowTextBox(bool shown, const std::string& text, float x, float y, float w, float h);
// Frame work time, for the page's figures (milliseconds).
void ReportFrame(double workMs);

}  // namespace homeday::web
