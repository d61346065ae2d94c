#pragma once
// Where clips come from: the synthesised catalogue first (ClipSynth), then
// assets/sounds/<name>.wav. Each clip is made or read once and shared.

#include <map>
#include <string>

#include "engine/audio/AudioClip.hpp"

namespace engine {

class AudioClipLibrary {
 public:
  // Throws AudioClipError naming the clip (and the file, if one was tried).
  static AudioClipRef Find(const std::string& name);
  // Forgets every loaded clip (tests that change the assets folder).
  static void Clear() { cache().clear(); }

 private:
  static std::map<std::string, AudioClipRef>& cache();
};

}  // namespace engine
