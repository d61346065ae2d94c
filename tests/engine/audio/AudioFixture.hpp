/*
 * Gives audio tests a world whose sound goes to a silent backend, so that they can read voices and
 * gains without a device. A test makes a source, steps frames of 1/60 s and then asks the source
 * or silent() what is playing.
 */
#pragma once
// A fresh world with the silent backend, the listener reset, and helpers to
// make sources and clips of known lengths.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/core/World.hpp"

namespace engine::testing {

// The sample count is seconds times the clip's default rate, cut down to a whole number.
inline AudioClipRef ClipOfSeconds(const std::string& name, double seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->samples.assign(static_cast<std::size_t>(seconds * clip->sampleRate), 0);
  return AudioClipRef(clip);
}

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    // Set before the reset, so that the new world's audio system is made with this backend;
    // silent() depends on it.
    AudioSystem::UseBackend([] { return std::make_unique<SilentAudioBackend>(); });
    World::Reset();
    Log::SetConsole(Log::ConsoleFormat::Off);
    // These are static and outlive a world, so both constructor and destructor put them back.
    AudioListener::pause = false;
    AudioListener::volume = 1;
  }
  ~AudioTest() override {
    World::Reset();
    AudioListener::pause = false;
    AudioListener::volume = 1;
  }
  AudioSource* source(const std::string& name, AudioClipRef clip, bool playOnAwake = false) {
    GameObject* go = GameObject::Create(name);
    // Hidden until clip and playOnAwake are set, because activation acts on them.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->playOnAwake = playOnAwake;
    go->SetActive(true);
    return s;
  }
  SilentAudioBackend& silent() {
    // The cast throws std::bad_cast if a test has installed another backend.
    return dynamic_cast<SilentAudioBackend&>(AudioSystem::get().backend());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) World::current().step(1.0 / 60);
  }
  bool warned(const std::string& part) const {
    for (const auto& w : warnings)
      if (w.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> warnings;
  ScopedLogSink sink{[this](LogLevel l, const std::string& m) {
    if (l == LogLevel::Warning) warnings.push_back(m);
  }};
};

}  // namespace engine::testing
