#pragma once
// Plays voices on an SDL_mixer device, for the windowed game. Pitch is made
// by resampling the clip once per pitch used.

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

struct Mix_Chunk;

namespace engine {

class AudioDeviceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class MixerAudioBackend final : public AudioBackend {
 public:
  // Opens the default device; throws AudioDeviceError when there is none.
  MixerAudioBackend();
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  const char* name() const override { return "sdl_mixer"; }
  VoiceId start(const AudioClip& clip, float gain, float pitch, bool loop) override;
  void stop(VoiceId voice) override;
  void setPaused(VoiceId voice, bool paused) override;
  void setGain(VoiceId voice, float gain) override;
  void setListener(bool paused, float volume) override;
  VoiceState state(VoiceId voice) const override;

 private:
  struct Voice {
    int channel;
    float gain;
    bool paused = false;
  };
  Mix_Chunk* chunk(const AudioClip& clip, float pitch);
  int play(Mix_Chunk* chunk, bool loop);
  // The voice's channel while it still belongs to it (SDL reuses channels
  // whose sound has ended), else -1.
  int channelOf(VoiceId voice) const;
  void applyVolume(const Voice& v) const;

  std::map<std::pair<std::string, int>, Mix_Chunk*> chunks_;  // (clip, pitch in cents)
  std::map<VoiceId, Voice> voices_;
  std::vector<VoiceId> owners_;  // per channel, the voice last started on it
  VoiceId next_ = 1;
  bool listenerPaused_ = false;
  float volume_ = 1;
};

}  // namespace engine
