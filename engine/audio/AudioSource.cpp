/*
 * Keeps the play state of one main clip and any number of one-shots, and mirrors it to the
 * backend. Play and PlayOneShot create voices through startVoice; advance then moves their
 * positions and drops the ended ones. Nothing can play before the first OnEnable, which fetches
 * the audio system. All voices share one pause flag.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

bool AudioSource::canPlay(const char* what) const {
  if (isActiveAndEnabled() && system_) return true;
  Log::Warning("AudioSource on '" + gameObject().name + "': cannot " + what +
               " while the source is disabled or its object inactive");
  return false;
}

float AudioSource::gain(const Voice& v) const {
  // Only the source's volume is clamped, so a one-shot scale above 1 can lift the gain past 1.
  // Volume 0.5 with scale 0.5 gives 0.25.
  return mute ? 0.f : std::clamp(volume, 0.f, 1.f) * v.volumeScale;
}

AudioSource::Voice AudioSource::startVoice(const AudioClipRef& c, float volumeScale, bool loops) {
  // The id 0 is a placeholder: gain needs the voice's scale before the backend has handed out a
  // number.
  Voice v{0, c, volumeScale, loops, 0, World::current().time().frameCount};
  v.id = system_->start(*c, gain(v), pitch, loops);
  // A one-shot begun on a paused source waits with the others until UnPause or Play.
  if (paused_) system_->backend().setPaused(v.id, true);
  return v;
}

void AudioSource::Play() {
  if (!canPlay("play")) return;
  if (!clip) {
    Log::Warning("AudioSource on '" + gameObject().name + "': no clip to play");
    return;
  }
  if (main_) system_->backend().stop(main_->id);
  // Cleared before startVoice, which would otherwise start the new voice paused. Waiting one-shots
  // resume along with it.
  paused_ = false;
  for (const Voice& v : oneShots_) system_->backend().setPaused(v.id, false);
  main_ = startVoice(clip, 1, loop);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!canPlay("play a one-shot")) return;
  if (!oneShot) {
    Log::Warning("AudioSource on '" + gameObject().name + "': PlayOneShot without a clip");
    return;
  }
  oneShots_.push_back(startVoice(oneShot, volumeScale, false));
}

void AudioSource::stopAll() {
  if (main_) system_->backend().stop(main_->id);
  for (const Voice& v : oneShots_) system_->backend().stop(v.id);
  main_.reset();
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Stop() {
  if (system_) stopAll();
}

void AudioSource::Pause() {
  if (!system_ || paused_) return;
  paused_ = true;
  if (main_) system_->backend().setPaused(main_->id, true);
  for (const Voice& v : oneShots_) system_->backend().setPaused(v.id, true);
}

void AudioSource::UnPause() {
  if (!system_ || !paused_) return;
  paused_ = false;
  if (main_) system_->backend().setPaused(main_->id, false);
  for (const Voice& v : oneShots_) system_->backend().setPaused(v.id, false);
}

bool AudioSource::isPlaying() const {
  return !paused_ && (main_ || !oneShots_.empty());
}

float AudioSource::time() const {
  return main_ ? static_cast<float>(main_->position) : 0.f;
}

void AudioSource::OnEnable() {
  // Joins once, as later enables would add the source to the system's list again.
  if (!joined_) {
    joined_ = true;
    system_ = &AudioSystem::get();
    system_->add(*this);
  }
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

bool AudioSource::advanceVoice(Voice& v, double seconds, long long frame) {
  if (v.startedFrame == frame) return true;
  v.position += seconds * std::fabs(pitch);
  // A hair of tolerance: frame times are floats that sum to slightly less.
  const double length = v.clip.length();
  if (v.position + 1e-6 < length) return true;
  // The overshoot carries into the next round: 0.6 s into a 0.5 s loop becomes 0.1. A loop of zero
  // length ends instead, since fmod by 0 gives no usable position.
  if (v.loop && length > 0) {
    v.position = std::fmod(v.position, length);
    return true;
  }
  system_->backend().stop(v.id);
  return false;
}

void AudioSource::advance(float seconds, long long frame) {
  if (!main_ && oneShots_.empty()) return;
  const float base = mute ? 0.f : std::clamp(volume, 0.f, 1.f);
  // The starting value of -1 lies outside the clamped range, so the first pass with a voice sends
  // the gain.
  if (base != appliedGain_) {
    appliedGain_ = base;
    if (main_) system_->backend().setGain(main_->id, gain(*main_));
    for (const Voice& v : oneShots_) system_->backend().setGain(v.id, gain(v));
  }
  // Comes after the gain update, so a volume change made during a pause still reaches the backend.
  if (paused_ || seconds <= 0) return;
  if (main_ && !advanceVoice(*main_, seconds, frame)) main_.reset();
  std::erase_if(oneShots_, [&](Voice& v) { return !advanceVoice(v, seconds, frame); });
}

void AudioSource::reflect(Visitor& v) {
  v.field("clip", clip);
  v.field("volume", volume);
  v.field("pitch", pitch);
  v.field("loop", loop);
  v.field("mute", mute);
  v.field("playOnAwake", playOnAwake);
  v.op("Play", this, &AudioSource::Play);
  v.op("Stop", this, &AudioSource::Stop);
  v.op("Pause", this, &AudioSource::Pause);
  v.op("UnPause", this, &AudioSource::UnPause);
  v.op("PlayOneShot", [this](const std::vector<Json>& args) -> Json {
    PlayOneShot(detail::Arg<AudioClipRef>(args, 0, "PlayOneShot"),
                args.size() > 1 ? detail::Arg<float>(args, 1, "PlayOneShot") : 1.f);
    return nullptr;
  });
}

}  // namespace engine
