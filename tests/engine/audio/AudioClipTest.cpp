#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AudioFixture.hpp"
#include "engine/audio/AudioClipLibrary.hpp"
#include "engine/audio/ClipSynth.hpp"
#include "engine/audio/Register.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/Assets.hpp"
#include "engine/scene/SceneFile.hpp"

namespace engine::testing {
namespace {

class AudioClipTest : public AudioTest {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("homeday-audio-clips-" + std::to_string(::getpid()));
  AudioClipTest() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "sounds");
    SetAssetsFolder(dir);
    AudioClipLibrary::Clear();
  }
  ~AudioClipTest() override {
    AudioClipLibrary::Clear();
    std::filesystem::remove_all(dir);
  }
  static AudioClipRef read(const Json& j) {
    LoadContext ctx;
    return Codec<AudioClipRef>::read(j, ctx);
  }
};

TEST_F(AudioClipTest, SynthesisedClipsHaveTheirLengthsAndRepeatExactly) {
  const AudioClipRef coin = AudioClipRef::Load("coin");
  EXPECT_EQ(coin.name(), "coin");
  EXPECT_NEAR(coin.length(), 0.3, 1e-3);
  EXPECT_EQ(AudioClipRef::Load("coin"), coin);  // made once, shared
  for (const std::string& name : SynthesizedClipNames()) {
    const auto a = SynthesizeClip(name), b = SynthesizeClip(name);
    ASSERT_TRUE(a) << name;
    EXPECT_GT(a->length(), 0) << name;
    EXPECT_EQ(a->samples, b->samples) << name;
  }
}

TEST_F(AudioClipTest, MakingANoiseLeavesTheGameRandomSequenceAlone) {
  Random::Seed(7);
  const float expected = Random::U();
  Random::Seed(7);
  SynthesizeClip("crowd");
  EXPECT_EQ(Random::U(), expected);
}

TEST_F(AudioClipTest, SceneFieldsNameClips) {
  EXPECT_EQ(read("whistle").name(), "whistle");
  EXPECT_FALSE(read(nullptr));
  try {
    read("wistle");
    FAIL() << "an unknown clip loads";
  } catch (const FieldError& e) {
    EXPECT_NE(std::string(e.what()).find("\"wistle\""), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("sounds/wistle.wav"), std::string::npos) << e.what();
  }
  EXPECT_THROW(read(3), FieldError);
}

TEST_F(AudioClipTest, WavFilesFromTheSoundsFolder) {
  AudioClip stereo;
  stereo.name = "door_creak";
  stereo.sampleRate = 11025;
  stereo.channels = 2;
  for (int i = 0; i < 11025 * 2; ++i) stereo.samples.push_back(static_cast<std::int16_t>(i - 9000));
  WriteWavFile(dir / "sounds" / "door_creak.wav", stereo);

  const AudioClipRef loaded = AudioClipRef::Load("door_creak");
  EXPECT_DOUBLE_EQ(loaded.length(), 1.0);
  EXPECT_EQ(loaded->channels, 2);
  EXPECT_EQ(loaded->samples, stereo.samples);

  std::ofstream(dir / "sounds" / "broken.wav") << "RIFF not really";
  try {
    AudioClipRef::Load("broken");
    FAIL() << "a broken WAV loads";
  } catch (const AudioClipError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.wav: not a readable WAV file"), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(AudioClipTest, SourcesLoadFromASceneFile) {
  RegisterAudioComponents(ComponentRegistry::instance());
  const Json doc = Json::parse(R"({"objects": [
    {"name": "MusicSource", "components": [{"type": "AudioSource", "clip": "music_menu",
                                            "loop": true, "volume": 0.5}]},
    {"name": "Click", "components": [{"type": "AudioSource", "clip": "clik"}]}]})");
  SceneBuilder builder("Menu.json", World::current().activeScene());
  builder.addScene(doc);
  builder.buildAll();
  ASSERT_EQ(builder.problems().size(), 1u);
  EXPECT_NE(
      builder.problems()[0].str().find("Menu.json: Click.AudioSource.clip: audio clip \"clik\""),
      std::string::npos)
      << builder.problems()[0].str();
  builder.discard();

  SceneBuilder good("Menu.json", World::current().activeScene());
  good.addObject(doc["objects"][0]);
  good.buildAll();
  ASSERT_TRUE(good.problems().empty());
  good.activate();
  auto* music = GameObject::Find("MusicSource")->GetComponent<AudioSource>();
  EXPECT_TRUE(music->isPlaying());  // playOnAwake
  EXPECT_EQ(silent().voices().begin()->second.clip, "music_menu");
  EXPECT_FLOAT_EQ(silent().voices().begin()->second.gain, 0.5f);
}

}  // namespace
}  // namespace engine::testing
