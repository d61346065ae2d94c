#include "engine/audio/WavFile.hpp"

#include <SDL.h>

#include <cstring>
#include <fstream>

namespace engine {

namespace {
void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  const auto channels = static_cast<std::uint32_t>(clip.channels);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  Put(out, "RIFF");
  Put(out, 36 + dataBytes, 4);
  Put(out, "WAVE");
  Put(out, "fmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, channels, 2);
  Put(out, rate, 4);
  Put(out, rate * channels * 2, 4);
  Put(out, channels * 2, 2);
  Put(out, 16, 2);
  Put(out, "data");
  Put(out, dataBytes, 4);
  for (std::int16_t s : clip.samples) Put(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

void WriteWavFile(const std::filesystem::path& file, const AudioClip& clip) {
  const auto bytes = EncodeWav(clip);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw AudioClipError(file.string() + ": cannot be written");
}

AudioClip ReadWavFile(const std::filesystem::path& file, const std::string& name) {
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &wav, &buffer, &length))
    throw AudioClipError(file.string() + ": not a readable WAV file (" + SDL_GetError() + ")");
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, wav.channels,
                        wav.freq) < 0) {
    SDL_FreeWAV(buffer);
    throw AudioClipError(file.string() + ": unsupported sample format (" + SDL_GetError() + ")");
  }
  std::vector<std::uint8_t> work(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
    throw AudioClipError(file.string() + ": cannot be converted (" + SDL_GetError() + ")");
  const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
  AudioClip clip;
  clip.name = name;
  clip.sampleRate = wav.freq;
  clip.channels = wav.channels;
  clip.samples.resize(bytes / 2);
  std::memcpy(clip.samples.data(), work.data(), clip.samples.size() * 2);
  return clip;
}

}  // namespace engine
