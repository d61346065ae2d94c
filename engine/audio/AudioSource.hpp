#pragma once
// A sound player on an object. Its play state is kept here, exactly: a clip
// plays for its length divided by |pitch|, a looping clip until stopped, and
// one-shots play alongside the clip on the same source (isPlaying counts
// them). A source plays only while its object is active and it is enabled;
// hiding the object stops it, and with playOnAwake showing it plays the clip.

#include <optional>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"

namespace engine {

class AudioSource : public Behaviour {
  HOMEDAY_COMPONENT(AudioSource)
 public:
  AudioClipRef clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
  // Playing and not paused by Pause(); a paused listener does not change it.
  bool isPlaying() const;
  // Seconds into the clip started by Play (0 when none).
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void reflect(Visitor& v) override;

  // Called by the audio system at the start of each frame.
  void advance(float seconds, long long frame);

 private:
  struct Voice {
    VoiceId id;
    AudioClipRef clip;
    float volumeScale;
    bool loop;
    double position = 0;
    long long startedFrame;
  };
  bool canPlay(const char* what) const;
  Voice startVoice(const AudioClipRef& c, float volumeScale, bool loops);
  float gain(const Voice& v) const;
  // False once the voice has ended (it is then stopped on the backend).
  bool advanceVoice(Voice& v, double seconds, long long frame);
  void stopAll();

  AudioSystem* system_ = nullptr;  // set while the source is enabled
  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
  float appliedGain_ = -1;
  bool joined_ = false;
};

}  // namespace engine
