#pragma once
// Loads the media module (window, GL, sound device) on first use, from the
// folder of the executable. A headless run that draws nothing never loads it.

#include <string>

namespace homeday {

class MediaLibrary {
 public:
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
