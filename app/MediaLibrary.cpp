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

std::filesystem::path& ChosenFile() {
  static std::filesystem::path file;
  return file;
}

// The file given with --media, else the one next to the executable; never a path of the machine
// that built it, so a copied program cannot load another build's module.
std::filesystem::path ModuleFile(std::string& error) {
  if (!ChosenFile().empty()) return ChosenFile();
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    error = "the media module cannot be found: the program's own folder is unknown (" +
            ec.message() + "); give it with --media FILE";
    return {};
  }
  const auto file = exe.parent_path() / kModuleFile;
  if (!std::filesystem::exists(file, ec))
    error = std::string("the media module ") + kModuleFile + " is not next to the program (in " +
            exe.parent_path().string() + "); give it with --media FILE";
  return file;
}

Loaded Load() {
  Loaded l;
  const std::filesystem::path file = ModuleFile(l.error);
  if (!l.error.empty()) return l;
  l.handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!l.handle) {
    const char* why = dlerror();
    l.error = "the media module " + file.string() + " cannot be loaded: " + (why ? why : "?");
  }
  return l;
}

}  // namespace

void MediaLibrary::SetModuleFile(const std::filesystem::path& file) {
  ChosenFile() = file;
}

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
