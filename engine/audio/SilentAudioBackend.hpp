#pragma once
// Plays nothing and keeps every voice's state, for headless runs and tests.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    std::string clip;
    float gain;
    float pitch;
    bool loop;
    // The voice's own flag; a listener pause is kept apart, so lifting it leaves this voice
    // paused.
    bool paused = false;
  };

  const char* name() const override { return "silent"; }
  VoiceId start(const AudioClip& clip, float gain, float pitch, bool loop) override;
  void stop(VoiceId voice) override;
  void setPaused(VoiceId voice, bool paused) override;
  void setGain(VoiceId voice, float gain) override;
  void setListener(bool paused, float volume) override;
  VoiceState state(VoiceId voice) const override;

  const std::map<VoiceId, Voice>& voices() const { return voices_; }
  float volume() const { return volume_; }

 private:
  std::map<VoiceId, Voice> voices_;
  // Entries of stopped voices, kept for the next ones started: a game playing
  // sound after sound does not go to the heap for each.
  std::vector<std::map<VoiceId, Voice>::node_type> spare_;
  VoiceId next_ = 1;
  bool listenerPaused_ = false;
  float volume_ = 1;
};

}  // namespace engine
