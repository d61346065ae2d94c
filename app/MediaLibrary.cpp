#include "app/MediaLibrary.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

namespace homeday {
namespace {

constexpr const char* kModuleFile = "libhomeday_media.so";

struct Loaded {
  void* handle = nullptr;
  std::string error;  // why it could not be loaded
};

// Next to the executable, else where the build put it.
std::filesystem::path ModuleFile() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && std::filesystem::exists(exe.parent_path() / kModuleFile))
    return exe.parent_path() / kModuleFile;
  return HOMEDAY_MEDIA_MODULE;
}

Loaded Load() {
  const std::filesystem::path file = ModuleFile();
  Loaded l;
  l.handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!l.handle) {
    const char* why = dlerror();
    l.error = "the media module " + file.string() + " cannot be loaded: " + (why ? why : "?");
  }
  return l;
}

}  // namespace

std::string MediaLibrary::WhyNoDisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return "";
  return "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
}

void* MediaLibrary::Symbol(const char* name, std::string& error) {
  static const Loaded module = Load();  // once; it stays loaded until exit
  if (!module.handle) {
    error = module.error;
    return nullptr;
  }
  void* fn = dlsym(module.handle, name);
  if (!fn) error = std::string("the media module has no ") + name;
  return fn;
}

}  // namespace homeday
