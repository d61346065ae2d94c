#pragma once
// 16-bit PCM WAV in and out.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace engine {

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);
// Throws AudioClipError naming the file when it cannot be written.
void WriteWavFile(const std::filesystem::path& file, const AudioClip& clip);
// An uncompressed WAV (integer or float PCM), converted to 16-bit samples at
// its own rate.
// Throws AudioClipError naming the file and what is wrong with it.
AudioClip ReadWavFile(const std::filesystem::path& file, const std::string& name);

}  // namespace engine
