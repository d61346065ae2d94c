#include "app/media/MediaEntry.hpp"
#include "app/web/PageWeb.hpp"
#include "app/web/RunWeb.hpp"
#include "engine/render/gl/OffscreenRenderer.hpp"

// The media entry points of the web build. In a page the canvas is the
// window and screen captures read it; under node there is neither.
extern "C" {

void homeday_media_why_no_display(std::string* reason) {
  reason->clear();
  if (!homeday::web::InPage()) *reason = "no page to draw in (the web build under node)";
}

int homeday_media_run_windowed(const homeday::WindowedOptions* options) {
  return homeday::web::RunWeb(*options);
}

// A headless run in the page (a scenario) draws its captures with WebGL2 on
// the page's canvas, into a framebuffer of its own.
engine::FrameSource* homeday_media_offscreen_source(std::string* error) {
  if (!homeday::web::InPage()) {
    *error = "no GL context under node (screen captures need the page)";
    return nullptr;
  }
  return engine::gl::OffscreenRenderer::Create(*error).release();
}
}
