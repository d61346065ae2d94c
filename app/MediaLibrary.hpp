#pragma once
// Loads the media module (window, GL, sound device) on first use, from the
// folder of the executable or the file given with --media. A headless run
// that draws nothing never loads it. The web build links the module's code in
// (MediaLibraryWeb.cpp).

#include <filesystem>
#include <string>

namespace homeday {

class MediaLibrary {
 public:
  // Loads the module from `file` instead of the executable's folder (before
  // the first Find).
  static void SetModuleFile(const std::filesystem::path& file);
  // Empty when the platform names a display to open a window on (without
  // loading the module), else why not.
  static std::string WhyNoDisplayNamed();

  // The module's function `name`, or null with `error` set when the module
  // or the function cannot be loaded.
  template <class Fn>
  static Fn* Find(const char* name, std::string& error) {
    return reinterpret_cast<Fn*>(Symbol(name, error));
  }

 private:
  static void* Symbol(const char* name, std::string& error);
};

}  // namespace homeday
