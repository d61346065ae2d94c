/*
 * Resolves a clip name to one shared, immutable clip: the cache is asked first, then the
 * synthesiser, then the assets folder, and the result is kept for later calls.
 */
#include "engine/audio/AudioClipLibrary.hpp"

#include <filesystem>

#include "engine/audio/ClipSynth.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/scene/Assets.hpp"

namespace engine {

std::map<std::string, AudioClipRef>& AudioClipLibrary::cache() {
  static std::map<std::string, AudioClipRef> clips;
  return clips;
}

AudioClipRef AudioClipLibrary::Find(const std::string& name) {
  if (auto it = cache().find(name); it != cache().end()) return it->second;
  std::optional<AudioClip> made = SynthesizeClip(name);
  if (!made) {
    const std::filesystem::path file = AssetsFolder() / "sounds" / (name + ".wav");
    if (!std::filesystem::exists(file))
      throw AudioClipError("audio clip \"" + name + "\": not synthesised and no file " +
                           file.string());
    made = ReadWavFile(file, name);
  }
  AudioClipRef ref(std::make_shared<const AudioClip>(std::move(*made)));
  // Reached only on success, so a name that failed is looked up afresh next time.
  cache().emplace(name, ref);
  return ref;
}

}  // namespace engine
