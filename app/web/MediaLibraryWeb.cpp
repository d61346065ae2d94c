#include <cstring>

#include "app/MediaLibrary.hpp"
#include "app/media/MediaEntry.hpp"
#include "app/web/PageWeb.hpp"

// The web module cannot load libraries at run time (dlopen aborts in a plain
// wasm module): the media entry points are linked in and looked up here.
namespace homeday {

// The module is linked in: there is no file to load, so --media changes nothing here.
void MediaLibrary::SetModuleFile(const std::filesystem::path&) {}

std::string MediaLibrary::WhyNoDisplayNamed() {
  return web::InPage() ? "" : "no display (the web build runs headless outside a page)";
}

void* MediaLibrary::Symbol(const char* name, std::string& error) {
  struct Entry {
    const char* name;
    void* fn;
  };
  static const Entry kEntries[] = {
      {"homeday_media_why_no_display", reinterpret_cast<void*>(&homeday_media_why_no_display)},
      {"homeday_media_run_windowed", reinterpret_cast<void*>(&homeday_media_run_windowed)},
      {"homeday_media_offscreen_source", reinterpret_cast<void*>(&homeday_media_offscreen_source)},
  };
  for (const Entry& e : kEntries)
    if (std::strcmp(e.name, name) == 0) return e.fn;
  error = std::string("the media module has no ") + name;
  return nullptr;
}

}  // namespace homeday
