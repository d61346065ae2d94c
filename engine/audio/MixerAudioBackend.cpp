/*
 * Plays clips as numbered voices on SDL_mixer channels. start() fetches or builds a sound chunk
 * for the clip and pitch, plays it on a free channel and records the voice. Later calls go through
 * channelOf(), which compares voices_ with owners_ so that a finished voice cannot touch a channel
 * now used by another. The listener's pause and volume are combined with each voice's own pause
 * flag and gain.
 */
#include "engine/audio/MixerAudioBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/WavFile.hpp"

namespace engine {

namespace {
constexpr int kChannels = 32;

// The clip played `pitch` times faster: fewer frames, linearly interpolated.
AudioClip Resampled(const AudioClip& clip, float pitch) {
  // At pitch 1.5, 6 frames become 4, and output frame 1 reads position 1.5, halfway between frames
  // 1 and 2. Past the last input frame there is no neighbour, so that frame's value is held.
  AudioClip out = clip;
  const std::size_t frames = clip.frames();
  const auto outFrames = static_cast<std::size_t>(std::floor(double(frames) / pitch));
  const auto ch = static_cast<std::size_t>(clip.channels);
  out.samples.assign(outFrames * ch, 0);
  for (std::size_t f = 0; f < outFrames; ++f) {
    const double src = f * double(pitch);
    const auto i = static_cast<std::size_t>(src);
    const double k = src - double(i);
    for (std::size_t c = 0; c < ch; ++c) {
      const double a = clip.samples[i * ch + c];
      const double b = i + 1 < frames ? clip.samples[(i + 1) * ch + c] : a;
      out.samples[f * ch + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * k));
    }
  }
  return out;
}
}  // namespace

MixerAudioBackend::MixerAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    throw AudioDeviceError(std::string("no audio: ") + SDL_GetError());
  // The destructor does not run when a constructor throws, so the audio subsystem is shut down
  // here, after the error text has been copied.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    const std::string error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw AudioDeviceError("no audio device: " + error);
  }
  // One entry per channel actually allocated; 0 means no owner, which works because voice ids
  // start at 1.
  owners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::chunk(const AudioClip& clip, float pitch) {
  const int cents = static_cast<int>(std::lround(pitch * 100));
  // The key holds the clip's name, not its samples: a later clip with the same name and rounded
  // pitch gets the chunk already built. Chunks stay until the destructor frees them.
  const auto key = std::make_pair(clip.name, cents);
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  // start() asks for no speed below 0.01, so cents is at least 1 and the resampling never divides
  // by zero.
  const auto bytes = EncodeWav(cents == 100 ? clip : Resampled(clip, cents / 100.f));
  Mix_Chunk* c =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!c) throw AudioClipError("audio clip \"" + clip.name + "\": " + Mix_GetError());
  chunks_.emplace(key, c);
  return c;
}

int MixerAudioBackend::play(Mix_Chunk* c, bool loop) {
  int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0) {  // every channel busy: make more
    // Doubling, for example from 32 to 64, keeps the sounding channels and their owners.
    owners_.resize(static_cast<std::size_t>(Mix_AllocateChannels(int(owners_.size()) * 2)), 0);
    channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  }
  return channel;
}

VoiceId MixerAudioBackend::start(const AudioClip& clip, float gain, float pitch, bool loop) {
  const VoiceId id = next_++;
  // Pitch 0 would never end; such a voice is kept but makes no sound.
  const float speed = std::clamp(std::fabs(pitch), 0.f, 3.f);
  const int channel = speed < 0.01f ? -1 : play(chunk(clip, speed), loop);
  Voice& v = voices_[id] = Voice{channel, gain};
  if (channel < 0) return id;
  // Taking over the entry also disowns the voice that used this channel before.
  owners_[static_cast<std::size_t>(channel)] = id;
  applyVolume(v);
  if (listenerPaused_) Mix_Pause(channel);
  return id;
}

int MixerAudioBackend::channelOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.channel < 0) return -1;
  const int channel = it->second.channel;
  // If voice 5 ended on channel 3 and voice 9 now plays there, owners_[3] is 9, so stopping voice
  // 5 leaves voice 9 alone.
  return owners_[static_cast<std::size_t>(channel)] == voice ? channel : -1;
}

void MixerAudioBackend::applyVolume(const Voice& v) const {
  // Needs a real channel, since SDL_mixer takes -1 to mean every channel. Gain 0.5 at volume 0.5
  // gives 0.25, or 32 of 128.
  Mix_Volume(v.channel, static_cast<int>(
                            std::lround(std::clamp(v.gain * volume_, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::stop(VoiceId voice) {
  if (const int channel = channelOf(voice); channel >= 0) {
    Mix_HaltChannel(channel);
    owners_[static_cast<std::size_t>(channel)] = 0;
  }
  voices_.erase(voice);
}

void MixerAudioBackend::setPaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Recorded even while the listener is paused; setListener() applies it when the listener
  // resumes.
  it->second.paused = paused;
  if (const int channel = channelOf(voice); channel >= 0 && !listenerPaused_) {
    if (paused)
      Mix_Pause(channel);
    else
      Mix_Resume(channel);
  }
}

void MixerAudioBackend::setGain(VoiceId voice, float gain) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.gain = gain;
  if (channelOf(voice) >= 0) applyVolume(it->second);
}

void MixerAudioBackend::setListener(bool paused, float volume) {
  listenerPaused_ = paused;
  volume_ = volume;
  for (const auto& [id, v] : voices_) {
    const int channel = channelOf(id);
    if (channel < 0) continue;
    applyVolume(v);
    if (paused || v.paused)
      Mix_Pause(channel);
    else
      Mix_Resume(channel);
  }
}

AudioBackend::VoiceState MixerAudioBackend::state(VoiceId voice) const {
  const int channel = channelOf(voice);
  // Mix_Playing also counts paused channels, so the pause test has to come second.
  if (channel < 0 || !Mix_Playing(channel)) return VoiceState::Stopped;
  return Mix_Paused(channel) ? VoiceState::Paused : VoiceState::Playing;
}

}  // namespace engine
