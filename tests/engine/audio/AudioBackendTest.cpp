#include <cstdlib>

#include "AudioFixture.hpp"
#include "engine/audio/MixerAudioBackend.hpp"

namespace engine::testing {
namespace {

// The same play sequence on each backend: what the device does must follow
// the engine's play state.
class BackendTest : public AudioTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "silent") return;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    try {
      AudioSystem::UseBackend([] { return std::make_unique<MixerAudioBackend>(); });
      World::Reset();
      AudioSystem::get();
    } catch (const AudioDeviceError& e) {
      GTEST_SKIP() << "no audio device can be opened (" << e.what() << ")";
    }
  }
  void TearDown() override { World::Reset(); }
};

TEST_P(BackendTest, DeviceFollowsThePlayState) {
  using State = AudioBackend::VoiceState;
  AudioBackend& backend = AudioSystem::get().backend();
  EXPECT_STREQ(backend.name(), GetParam());
  AudioSource* music = source("Music", AudioClipRef::Load("music_menu"));
  music->loop = true;
  music->pitch = 1.5f;
  AudioSource* sfx = source("Sfx", AudioClipRef::Load("whistle"));
  music->Play();
  sfx->Play();
  frames(2);
  // The voices are the first two the backend handed out.
  const VoiceId musicVoice = 1, sfxVoice = 2;
  EXPECT_EQ(backend.state(musicVoice), State::Playing);
  EXPECT_EQ(backend.state(sfxVoice), State::Playing);

  AudioListener::pause = true;
  frames(1);
  EXPECT_EQ(backend.state(musicVoice), State::Paused);
  sfx->Pause();
  AudioListener::pause = false;
  frames(1);
  EXPECT_EQ(backend.state(musicVoice), State::Playing);
  EXPECT_EQ(backend.state(sfxVoice), State::Paused);  // still paused on its own

  sfx->UnPause();
  frames(40);  // the 0.6 s whistle ends in game time
  EXPECT_FALSE(sfx->isPlaying());
  EXPECT_EQ(backend.state(sfxVoice), State::Stopped);
  music->Stop();
  EXPECT_EQ(backend.state(musicVoice), State::Stopped);
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendTest, ::testing::Values("silent", "sdl_mixer"),
                         [](const auto& tested) { return std::string(tested.param); });

}  // namespace
}  // namespace engine::testing
