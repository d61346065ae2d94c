/*
 * Converts between AudioClip and the bytes of a WAV file. Writing builds the whole file in memory,
 * always as 16-bit PCM with a fixed 44-byte header, and WriteWavFile() saves those bytes. Reading
 * loads the whole file, walks its chunks to find the format and the data, checks the format, and
 * only then converts sample by sample through Sample16().
 */
#include "engine/audio/WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {

namespace {
// Lowest byte first, whatever the machine's own order: 44100 in 4 bytes becomes 44 AC 00 00 in
// hex.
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
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  Put(out, 36 + dataBytes, 4);
  Put(out, "WAVE");
  Put(out, "fmt ");
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, channels, 2);
  Put(out, rate, 4);
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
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
  // A failed open leaves the stream in a failed state, so this one test covers opening as well as
  // write().
  if (!out) throw AudioClipError(file.string() + ": cannot be written");
}

namespace {

// The little-endian RIFF chunks of a WAV file.
struct Reader {
  // Borrowed, not copied, and read without bounds checks: callers must make sure the offsets lie
  // inside the file.
  const std::vector<std::uint8_t>& bytes;
  std::uint32_t u(std::size_t at, int n) const {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return v;
  }
  bool tag(std::size_t at, const char* t) const { return std::memcmp(&bytes[at], t, 4) == 0; }
};

constexpr std::uint32_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// One sample of `bits` at `p`, as a 16-bit sample.
std::int16_t Sample16(const std::uint8_t* p, std::uint32_t format, std::uint32_t bits) {
  if (format == kFloat) {
    double v = 0;
    if (bits == 32) {
      float f;
      std::memcpy(&f, p, 4);
      v = f;
    } else {
      std::memcpy(&v, p, 8);
    }
    // Clamping first keeps the result within 16 bits: 1.0 and anything louder give 32767, and 0.5
    // gives 16384.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
  }
  switch (bits) {
    case 8:
      // Silence is 128 in 8-bit files, so 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
      return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) << 8);  // unsigned
    case 16:
      return static_cast<std::int16_t>(p[0] | (p[1] << 8));
    default:  // 24 and 32: the top 16 bits
      return static_cast<std::int16_t>(p[bits / 8 - 2] | (p[bits / 8 - 1] << 8));
  }
}

}  // namespace

// Integer PCM of 8, 16, 24 or 32 bits and float PCM of 32 or 64 bits, as the
// tools that make sound effects write them; anything compressed is refused.
AudioClip ReadWavFile(const std::filesystem::path& file, const std::string& name) {
  const std::string where = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AudioClipError(where + ": cannot be read");
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  const Reader r{bytes};
  // The length test comes first so that both tag reads stay inside the bytes.
  if (bytes.size() < 12 || !r.tag(0, "RIFF") || !r.tag(8, "WAVE"))
    throw AudioClipError(where + ": not a readable WAV file (no RIFF/WAVE header)");
  std::uint32_t format = 0, channels = 0, rate = 0, bits = 0;
  std::size_t dataAt = 0, dataBytes = 0;
  bool haveFormat = false, haveData = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::size_t size = r.u(at + 4, 4);
    const std::size_t body = at + 8;
    // A chunk may claim more than the file holds; avail is the part that is really there.
    const std::size_t avail = std::min(size, bytes.size() - body);
    if (r.tag(at, "fmt ") && avail >= 16) {
      format = r.u(body, 2);
      channels = r.u(body + 2, 2);
      rate = r.u(body + 4, 4);
      bits = r.u(body + 14, 2);
      // The extensible header keeps the real format code at the start of its subformat field, 24
      // bytes into the chunk.
      if (format == kExtensible && avail >= 26) format = r.u(body + 24, 2);
      haveFormat = true;
    } else if (r.tag(at, "data")) {
      dataAt = body;
      dataBytes = avail;  // a truncated file keeps what it has
      haveData = true;
    }
    // Chunks are padded to an even length, so a size of 5 advances 6 bytes past the body.
    at = body + size + (size & 1);
  }
  if (!haveFormat || !haveData)
    throw AudioClipError(where + ": not a readable WAV file (no " + (haveFormat ? "data" : "fmt ") +
                         " chunk)");
  const bool known = (format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                     (format == kFloat && (bits == 32 || bits == 64));
  // Must precede the division below, which needs non-zero bits and channels.
  if (!known || channels == 0 || rate == 0)
    throw AudioClipError(where + ": unsupported sample format (format " + std::to_string(format) +
                         ", " + std::to_string(bits) + " bits, " + std::to_string(channels) +
                         " channels)");
  const std::size_t step = bits / 8;
  AudioClip clip;
  clip.name = name;
  clip.sampleRate = static_cast<int>(rate);
  clip.channels = static_cast<int>(channels);
  // Only whole frames count: 10 bytes of 16-bit stereo give 2 frames, and the last 2 bytes are
  // dropped.
  const std::size_t frames = dataBytes / (step * channels);
  clip.samples.resize(frames * channels);
  for (std::size_t i = 0; i < clip.samples.size(); ++i)
    clip.samples[i] = Sample16(&bytes[dataAt + i * step], format, bits);
  return clip;
}

}  // namespace engine
