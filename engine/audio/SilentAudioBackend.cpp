/*
 * Tracks voices as plain records without playing them: a stopped record moves to a spare list,
 * from which the next start takes it before allocating another.
 */
#include "engine/audio/SilentAudioBackend.hpp"

namespace engine {

VoiceId SilentAudioBackend::start(const AudioClip& clip, float gain, float pitch, bool loop) {
  if (spare_.empty()) {
    voices_.emplace(next_, Voice{clip.name, gain, pitch, loop});
    return next_++;
  }
  auto node = std::move(spare_.back());
  spare_.pop_back();
  // The recycled record gets a fresh id, so a caller still holding the old one finds nothing.
  node.key() = next_;
  Voice& v = node.mapped();
  v.clip.assign(clip.name);
  v.gain = gain;
  v.pitch = pitch;
  v.loop = loop;
  // A voice stopped while paused would otherwise restart as Paused.
  v.paused = false;
  voices_.insert(std::move(node));
  return next_++;
}

void SilentAudioBackend::stop(VoiceId voice) {
  // An unknown or already stopped id extracts an empty node, which is not kept.
  if (auto node = voices_.extract(voice)) spare_.push_back(std::move(node));
}

void SilentAudioBackend::setPaused(VoiceId voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void SilentAudioBackend::setGain(VoiceId voice, float gain) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
}

void SilentAudioBackend::setListener(bool paused, float volume) {
  listenerPaused_ = paused;
  volume_ = volume;
}

AudioBackend::VoiceState SilentAudioBackend::state(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return VoiceState::Stopped;
  // The listener's pause stays separate from the voice's own flag, so lifting it leaves
  // individually paused voices paused.
  return it->second.paused || listenerPaused_ ? VoiceState::Paused : VoiceState::Playing;
}

}  // namespace engine
