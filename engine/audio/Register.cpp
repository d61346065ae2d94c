/*
 * Component types go to the registry passed in, while the listener's pause and volume go to
 * Statics, which takes no registry here.
 */
#include "engine/audio/Register.hpp"

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Statics.hpp"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.add<AudioSource>();
  registry.add<AudioListener>();
  Statics::Register("AudioListener.pause", AudioListener::pause);
  Statics::Register("AudioListener.volume", AudioListener::volume);
}

}  // namespace engine
