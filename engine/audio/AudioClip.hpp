#pragma once
// Sound data by name. Scene fields hold an AudioClipRef, written in scene
// files as the clip's name ("coin"); the name is looked up among the clips
// the engine synthesises and then as assets/sounds/<name>.wav.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Reflect.hpp"

namespace engine {

class AudioClipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AudioClip {
  std::string name;
  int sampleRate = 22050;
  int channels = 1;
  std::vector<std::int16_t> samples;  // interleaved
  std::size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  double length() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

class AudioClipRef {
 public:
  AudioClipRef() = default;
  explicit AudioClipRef(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}
  // Throws AudioClipError naming the clip when it is neither synthesised nor a
  // readable WAV file.
  static AudioClipRef Load(const std::string& name);

  const AudioClip* get() const { return clip_.get(); }
  const AudioClip& operator*() const { return *clip_; }
  const AudioClip* operator->() const { return clip_.get(); }
  explicit operator bool() const { return clip_ != nullptr; }
  bool operator==(const AudioClipRef& other) const { return clip_ == other.clip_; }
  // Empty for no clip; the length in seconds, 0 for no clip.
  std::string name() const { return clip_ ? clip_->name : std::string(); }
  double length() const { return clip_ ? clip_->length() : 0.0; }

 private:
  std::shared_ptr<const AudioClip> clip_;
};

template <>
struct Codec<AudioClipRef> {
  static Json write(const AudioClipRef& c, const DumpContext&) {
    return c ? Json(c.name()) : Json(nullptr);
  }
  static AudioClipRef read(const Json& j, LoadContext& ctx);
};

}  // namespace engine
