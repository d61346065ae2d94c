#pragma once
// What plays the sound. The engine keeps the play state itself (AudioSource);
// a backend only mirrors it on a device. Voices are numbered by the backend.

#include "engine/audio/AudioClip.hpp"

namespace engine {

using VoiceId = int;

class AudioBackend {
 public:
  enum class VoiceState { Stopped, Playing, Paused };

  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual VoiceId start(const AudioClip& clip, float gain, float pitch, bool loop) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void setPaused(VoiceId voice, bool paused) = 0;
  virtual void setGain(VoiceId voice, float gain) = 0;
  // The global listener: pauses every voice, scales every gain.
  virtual void setListener(bool paused, float volume) = 0;
  // What the device does with a voice; a paused listener reads as Paused.
  virtual VoiceState state(VoiceId voice) const = 0;
};

}  // namespace engine
