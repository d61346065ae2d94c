/*
 * Forwards the game's calls to JavaScript hooks on the module's `homeday` object, which is looked
 * up afresh at each call, so a page may set or replace a hook while the game runs.
 */
#include "app/web/PageWeb.hpp"

#include <emscripten.h>

// Each hook is optional: a page that does not define one loses only that.
// clang-format off
EM_JS(int, homeday_in_page, (), { return typeof window !== 'undefined' && typeof document !== 'undefined'; });
EM_JS(void, homeday_page_call, (const char* hook), {
  const h = Module['homeday'] && Module['homeday'][UTF8ToString(hook)];
  if (h) h();
});
// Without the hook the answer is 0, nothing pending, so the frame loop, which waits for as long as
// this is nonzero, is not held up.
EM_JS(int, homeday_page_store_pending, (), {
  const h = Module['homeday'];
  return h && h.storeWritePending ? (h.storeWritePending() ? 1 : 0) : 0;
});
// UTF8ToString copies the text into a JavaScript string during the call, so the caller's buffer
// need not outlive it; `!!` turns the int into a real boolean.
EM_JS(void, homeday_page_text_box, (int shown, const char* text, float x, float y, float w, float h), {
  const hooks = Module['homeday'];
  if (hooks && hooks.showTextBox) hooks.showTextBox(!!shown, UTF8ToString(text), x, y, w, h);
});
EM_JS(void, homeday_page_frame, (double ms), {
  const h = Module['homeday'];
  if (h && h.frame) h.frame(ms);
});
// clang-format on

namespace homeday::web {

bool InPage() {
  // Asked of JavaScript on the first call only, since the answer cannot change while the module
  // runs.
  static const bool inPage = homeday_in_page() != 0;
  return inPage;
}

void FirstFrameShown() {
  homeday_page_call("firstFrame");
}

void GameEnded() {
  homeday_page_call("gameEnded");
}

void StoreCommitted() {
  homeday_page_call("storeCommitted");
}

bool StoreWritePending() {
  return homeday_page_store_pending() != 0;
}

void ShowTextBox(bool shown, const std::string& text, float x, float y, float w, float h) {
  homeday_page_text_box(shown ? 1 : 0, text.c_str(), x, y, w, h);
}

void ReportFrame(double workMs) {
  homeday_page_frame(workMs);
}

}  // namespace homeday::web
