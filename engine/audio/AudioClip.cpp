/*
 * Turns a clip name from scene data into a shared reference, with null read as no clip.
 */
#include "engine/audio/AudioClip.hpp"

#include "engine/audio/AudioClipLibrary.hpp"

namespace engine {

AudioClipRef AudioClipRef::Load(const std::string& name) {
  return AudioClipLibrary::Find(name);
}

AudioClipRef Codec<AudioClipRef>::read(const Json& j, LoadContext&) {
  if (j.is_null()) return {};
  if (!j.is_string()) detail::Expected("an audio clip name", j);
  try {
    return AudioClipRef::Load(j.get<std::string>());
  } catch (const AudioClipError& e) {
    // A failed lookup becomes a field error that keeps the clip's message.
    throw FieldError(e.what());
  }
}

}  // namespace engine
