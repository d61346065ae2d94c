#pragma once
// Runs the sources' play clocks and owns the backend. Play positions move by
// the real (or simulated real) frame time times the pitch at the start of each
// frame, so a clip started during a frame counts from the next one, and a
// 0.5 s clip at pitch 1 plays for exactly 0.5 s of game time. The time scale
// does not slow sound; AudioListener::pause stops every clock.

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/core/World.hpp"

namespace engine {

class AudioSource;

class AudioSystem : public Service {
 public:
  using BackendFactory = std::function<std::unique_ptr<AudioBackend>()>;
  // Which backend the next audio systems use (the app picks the mixer for the
  // windowed game); the silent backend when none was chosen.
  static void UseBackend(BackendFactory factory);

  AudioSystem();
  static AudioSystem& get();
  AudioBackend& backend() { return *backend_; }

  // Starts a voice with the listener's current state applied.
  VoiceId start(const AudioClip& clip, float gain, float pitch, bool loop);
  void add(AudioSource& source);

 private:
  static BackendFactory& factory();
  void advanceAll();
  void applyListener();

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Ref<AudioSource>> sources_;  // join order
  bool appliedPause_ = false;
  float appliedVolume_ = 1;
};

}  // namespace engine
