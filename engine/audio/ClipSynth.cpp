/*
 * Builds sound effects and tunes from numbers instead of files. A recipe is a list of segments;
 * SynthesizeClip finds it by name and Render appends each segment's samples in order, taking the
 * raw wave from WaveAt and the fade from Envelope. Output is mono 16-bit at one fixed rate, and
 * repeated calls for a name give the same samples.
 */
#include "engine/audio/ClipSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

constexpr int kRate = 22050;

enum class Wave { Sine, Square, Triangle, Noise, Rest };

// One piece of a clip: a wave sliding from `from` Hz to `to` Hz.
struct Segment {
  Wave wave;
  // A gain of 1 is full scale. Noise and Rest make no use of the two frequencies.
  float from, to, seconds, gain;
};

struct Recipe {
  const char* name;
  std::vector<Segment> segments;
};

// A tune: notes of equal length on one wave.
std::vector<Segment> Tune(Wave wave, std::initializer_list<float> notes, float seconds,
                          float gain) {
  std::vector<Segment> out;
  // A note of 0 Hz turns into a rest of the same length, keeping the beat. Each note is its own
  // segment, so the fades part two equal notes in a row.
  for (float hz : notes) out.push_back({hz > 0 ? wave : Wave::Rest, hz, hz, seconds, gain});
  return out;
}

// Note frequencies (Hz) used by the tunes.
constexpr float C4 = 261.63f, D4 = 293.66f, E4 = 329.63f, F4 = 349.23f, G4 = 392.f, A4 = 440.f,
                B4 = 493.88f, C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, C6 = 1046.5f, R = 0;

const std::vector<Recipe>& Catalogue() {
  using W = Wave;
  static const std::vector<Recipe> recipes = {
      {"click", {{W::Sine, 1000, 600, 0.05f, 0.6f}}},
      {"tap", {{W::Triangle, 1400, 1400, 0.04f, 0.5f}}},
      {"coin", {{W::Square, 988, 988, 0.08f, 0.3f}, {W::Square, 1319, 1319, 0.22f, 0.3f}}},
      {"whistle", {{W::Sine, 2200, 2450, 0.25f, 0.5f}, {W::Sine, 2450, 2300, 0.35f, 0.5f}}},
      {"whistle_long",
       {{W::Sine, 2300, 2450, 0.3f, 0.5f},
        {W::Rest, 0, 0, 0.08f, 0},
        {W::Sine, 2300, 2450, 0.9f, 0.5f}}},
      {"goal", Tune(W::Square, {C5, E5, G5, C6}, 0.12f, 0.3f)},
      {"record", Tune(W::Square, {G4, C5, E5, G5, R, E5, G5}, 0.1f, 0.3f)},
      {"crowd", {{W::Noise, 0, 0, 2.0f, 0.25f}}},
      {"cheer", {{W::Noise, 0, 0, 1.5f, 0.4f}}},
      {"hit", {{W::Noise, 0, 0, 0.06f, 0.5f}}},
      {"bounce", {{W::Sine, 300, 150, 0.08f, 0.6f}}},
      {"post", {{W::Triangle, 800, 400, 0.15f, 0.6f}}},
      {"health_up", {{W::Sine, 440, 880, 0.3f, 0.5f}}},
      {"health_down", {{W::Sine, 440, 220, 0.35f, 0.5f}}},
      {"win", Tune(W::Triangle, {C5, E5, G5, C6}, 0.18f, 0.5f)},
      {"fail", Tune(W::Triangle, {G4, E4, C4}, 0.25f, 0.5f)},
      {"hurry", Tune(W::Square, {880, R, 880, R}, 0.1f, 0.25f)},
      {"timeup", {{W::Square, 440, 440, 0.8f, 0.3f}}},
      {"alarm", Tune(W::Square, {1760, R, 1760, R, 1760, R, 1760, R}, 0.125f, 0.25f)},
      {"door", {{W::Noise, 0, 0, 0.4f, 0.2f}}},
      {"car", {{W::Square, 70, 90, 1.0f, 0.15f}, {W::Square, 90, 70, 1.0f, 0.15f}}},
      {"music_menu",
       Tune(W::Triangle, {C4, E4, G4, C5, G4, E4, F4, A4, C5, F4, A4, G4, E4, D4, C4, R}, 0.25f,
            0.35f)},
      {"music_level",
       Tune(W::Triangle, {G4, G4, A4, B4, C5, B4, A4, G4, E4, G4, A4, G4, E4, D4, C4, R}, 0.3f,
            0.35f)},
      {"music_arena",
       Tune(W::Square, {C4, C4, G4, G4, A4, A4, G4, R, F4, F4, E4, E4, D4, D4, C4, R}, 0.2f, 0.2f)},
      {"music_drive",
       Tune(W::Square, {E4, G4, A4, G4, E4, D4, C4, D4, E4, G4, A4, C5, A4, G4, E4, R}, 0.22f,
            0.2f)},
  };
  return recipes;
}

// A fixed-seed generator of its own, so making a noise clip never moves the
// game's shared random sequence.
class NoiseSource {
 public:
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    // The top 24 bits give 0 to 2^24 - 1; dividing by 2^23 and subtracting 1 maps them to -1 up to
    // just below 1.
    return static_cast<float>(state_ >> 40) / static_cast<float>(1 << 23) - 1.f;
  }

 private:
  // Must not be 0: the shifts and xors would keep it there and next would return -1 each time.
  std::uint64_t state_ = 0x9e3779b97f4a7c15ull;
};

float WaveAt(Wave wave, double phase, NoiseSource& noise) {
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(2 * std::numbers::pi * p));
    case Wave::Square:
      return p < 0.5 ? 1.f : -1.f;
    case Wave::Triangle:
      // Rises from -1 at p = 0 to 1 at 0.5 and falls back, so 0.25 and 0.75 both give 0.
      return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Noise:
      return noise.next();
    case Wave::Rest:
      break;
  }
  return 0.f;
}

// Short fades at both ends of a segment keep it free of clicks.
float Envelope(int i, int n) {
  // At most 110 samples, about 5 ms, and no more than a quarter of the segment, so the two fades
  // cannot overlap. Below 4 samples there is no fade, which also avoids dividing by 0.
  const int fade = std::min(n / 4, kRate / 200);
  if (fade <= 0) return 1.f;
  return std::min({1.f, float(i) / fade, float(n - 1 - i) / fade});
}

void Render(const Segment& s, std::vector<std::int16_t>& out, NoiseSource& noise) {
  const int n = static_cast<int>(std::lround(s.seconds * kRate));
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    // For "bounce", sliding from 300 to 150 Hz, hz is 225 halfway through.
    const double hz = s.from + (s.to - s.from) * (double(i) / n);
    // Phase is summed step by step because the pitch slides; i * hz / kRate would rescale the
    // cycles already played and bend the pitch.
    phase += hz / kRate;
    const float v = WaveAt(s.wave, phase, noise) * s.gain * Envelope(i, n);
    // Clamping first keeps a gain above 1 from overflowing 16 bits.
    out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767)));
  }
}

}  // namespace

std::optional<AudioClip> SynthesizeClip(const std::string& name) {
  for (const Recipe& r : Catalogue()) {
    if (name != r.name) continue;
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = kRate;
    clip.channels = 1;
    // One new generator per clip, so its samples do not depend on which clips were made before.
    NoiseSource noise;
    for (const Segment& s : r.segments) Render(s, clip.samples, noise);
    return clip;
  }
  // An unknown name is no error here: the clip library goes on to look for a file.
  return std::nullopt;
}

std::vector<std::string> SynthesizedClipNames() {
  std::vector<std::string> names;
  for (const Recipe& r : Catalogue()) names.push_back(r.name);
  return names;
}

}  // namespace engine
