/*
 * Connects the sources to a backend. The constructor makes the backend and hooks advanceAll into
 * the input phase, where it passes on listener changes, drops dead sources and moves the rest
 * forward.
 */
#include "engine/audio/AudioSystem.hpp"

#include <algorithm>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/SilentAudioBackend.hpp"

namespace engine {

AudioSystem::BackendFactory& AudioSystem::factory() {
  static BackendFactory f = [] { return std::make_unique<SilentAudioBackend>(); };
  return f;
}

void AudioSystem::UseBackend(BackendFactory f) {
  // Read only by the constructor, so a system that already exists keeps its backend.
  factory() = std::move(f);
}

void AudioSystem::add(AudioSource& source) {
  sources_.push_back(Ref<AudioSource>(source));
}

AudioSystem::AudioSystem() : backend_(factory()()) {
  World::current().addSystem(Phase::Input, [this] { advanceAll(); });
  applyListener();
}

AudioSystem& AudioSystem::get() {
  return World::current().service<AudioSystem>();
}

void AudioSystem::applyListener() {
  const float volume = std::clamp(AudioListener::volume, 0.f, 1.f);
  // The clamped volume is compared, so a change from 1.5 to 2 sends nothing.
  if (AudioListener::pause == appliedPause_ && volume == appliedVolume_) return;
  appliedPause_ = AudioListener::pause;
  appliedVolume_ = volume;
  backend_->setListener(appliedPause_, appliedVolume_);
}

VoiceId AudioSystem::start(const AudioClip& clip, float gain, float pitch, bool loop) {
  // Picks up a pause or volume set since the last frame before the new voice starts.
  applyListener();
  return backend_->start(clip, gain, pitch, loop);
}

void AudioSystem::advanceAll() {
  applyListener();
  std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
  const TimeState& t = World::current().time();
  for (const auto& ref : sources_) {
    AudioSource* s = ref.get();
    if (!s) continue;
    World::current().guarded(s, "audio", [&] {
      // Sources are still called, with 0 seconds, while the listener is paused, so their gain
      // changes get through.
      s->advance(AudioListener::pause ? 0.f : t.unscaledDeltaTime, t.frameCount);
    });
  }
}

}  // namespace engine
