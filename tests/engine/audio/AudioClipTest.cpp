/*
 * Checks where audio clips come from: synthesis by name, WAV files in the sounds folder, and the
 * clip fields of scene JSON. The fixture gives the tests a temporary assets folder and an empty
 * clip library, so a name resolves to a synthesised clip or to a file the test wrote itself.
 * WavBytes assembles WAV files byte by byte, which lets one parameterised test run the reader over
 * several sample formats and another hand it a format it refuses. Bad input must end in an error
 * that names the clip or file; the scene test checks that such an error becomes a listed problem.
 */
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
  // The process id keeps test programs that run at the same time out of each other's folder. Tests
  // within one process share the path, which is why the constructor removes it before creating it.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("homeday-audio-clips-" + std::to_string(::getpid()));
  AudioClipTest() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "sounds");
    SetAssetsFolder(dir);
    // Loaded clips are shared by name, so one left from an earlier test would hide the file or
    // failure this test expects.
    AudioClipLibrary::Clear();
  }
  ~AudioClipTest() override {
    AudioClipLibrary::Clear();
    std::filesystem::remove_all(dir);
  }
  // Reads a JSON value as a component's clip field is read, without building a scene around it.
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
    // Calls the synthesiser directly, since two loads through the library would return one shared
    // clip and prove nothing about repeating.
    const auto a = SynthesizeClip(name), b = SynthesizeClip(name);
    ASSERT_TRUE(a) << name;
    EXPECT_GT(a->length(), 0) << name;
    EXPECT_EQ(a->samples, b->samples) << name;
  }
}

// Seeds, draws, seeds again and makes a clip before the second draw. The draws are equal only if
// the synthesis took no number from the shared generator.
TEST_F(AudioClipTest, MakingANoiseLeavesTheGameRandomSequenceAlone) {
  Random::Seed(7);
  const float expected = Random::U();
  Random::Seed(7);
  SynthesizeClip("crowd");
  EXPECT_EQ(Random::U(), expected);
}

TEST_F(AudioClipTest, SceneFieldsNameClips) {
  EXPECT_EQ(read("whistle").name(), "whistle");
  // Null is a valid value and gives an empty reference; a wrong name or a wrong JSON type throws
  // instead.
  EXPECT_FALSE(read(nullptr));
  try {
    read("wistle");
    FAIL() << "an unknown clip loads";
  } catch (const FieldError& e) {
    // The message has to show both the name as written and the file that was looked for, so that a
    // misspelling can be found from it.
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
  // 22050 interleaved samples are 11025 for each of the two channels, hence exactly 1 s at this
  // rate. The ramp runs from -9000 to 13049, within 16 bits, so a dropped or swapped sample
  // changes the comparison.
  for (int i = 0; i < 11025 * 2; ++i) stereo.samples.push_back(static_cast<std::int16_t>(i - 9000));
  WriteWavFile(dir / "sounds" / "door_creak.wav", stereo);

  const AudioClipRef loaded = AudioClipRef::Load("door_creak");
  EXPECT_DOUBLE_EQ(loaded.length(), 1.0);
  EXPECT_EQ(loaded->channels, 2);
  EXPECT_EQ(loaded->samples, stereo.samples);

  // The temporary stream is destroyed at the end of the statement, which closes the file before
  // the load reads it.
  std::ofstream(dir / "sounds" / "broken.wav") << "RIFF not really";
  try {
    AudioClipRef::Load("broken");
    FAIL() << "a broken WAV loads";
  } catch (const AudioClipError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.wav: not a readable WAV file"), std::string::npos)
        << e.what();
  }
}

// WAV files as sound tools write them: the same two samples (full scale
// down, then half scale up) in each sample format, mono at 8 kHz.
struct WavFormat {
  // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
  const char* label;
  std::uint16_t format;  // 1 integer PCM, 3 float, 0xFFFE extensible
  std::uint16_t bits;
  // Raw content of the data chunk, lowest byte first.
  std::vector<std::uint8_t> samples;
  std::vector<std::int16_t> expected;
};

// Lays out a mono 8 kHz WAV file around the samples of f: the RIFF header, a LIST chunk to skip,
// the format chunk and the data chunk.
std::vector<std::uint8_t> WavBytes(const WavFormat& f) {
  std::vector<std::uint8_t> out;
  // Appends the low n bytes of v, lowest first: put(8000, 4) gives 40 1F 00 00 in hex.
  auto put = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
  };
  const bool extensible = f.format == 0xFFFE;
  tag("RIFF");
  put(0, 4);  // sizes are not trusted by the reader
  tag("WAVE");
  tag("LIST");  // a chunk the reader skips
  put(3, 4);
  for (std::uint8_t b : {'a', 'b', 'c', '\0'}) out.push_back(b);  // odd size, padded
  tag("fmt ");
  // The extensible form adds 24 bytes to the basic 16: a 2-byte size field and the 22 bytes it
  // announces.
  put(extensible ? 40 : 16, 4);
  put(f.format, 2);
  put(1, 2);
  put(8000, 4);
  put(8000 * f.bits / 8, 4);
  put(f.bits / 8, 2);
  put(f.bits, 2);
  if (extensible) {
    put(22, 2);
    put(f.bits, 2);
    put(0, 4);
    put(1, 2);  // sub-format: integer PCM
    // With the 2 bytes just written, these 14 fill the 16-byte sub-format field.
    out.resize(out.size() + 14, 0);
  }
  tag("data");
  put(static_cast<std::uint32_t>(f.samples.size()), 4);
  for (std::uint8_t b : f.samples) out.push_back(b);
  return out;
}

class WavFormatTest : public AudioClipTest, public ::testing::WithParamInterface<WavFormat> {};

TEST_P(WavFormatTest, ReadsAsSixteenBitSamples) {
  const auto bytes = WavBytes(GetParam());
  const auto file = dir / "sounds" / "format.wav";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const AudioClip clip = ReadWavFile(file, "format");
  EXPECT_EQ(clip.sampleRate, 8000);
  EXPECT_EQ(clip.channels, 1);
  EXPECT_EQ(clip.samples, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, WavFormatTest,
    ::testing::Values(
        WavFormat{"Unsigned8", 1, 8, {0x00, 0xC0}, {-32768, 16384}},
        WavFormat{"Signed16", 1, 16, {0x00, 0x80, 0x00, 0x40}, {-32768, 16384}},
        WavFormat{"Signed24", 1, 24, {0xFF, 0x00, 0x80, 0xFF, 0x00, 0x40}, {-32768, 16384}},
        WavFormat{"Signed32", 1, 32, {0, 0xFF, 0x00, 0x80, 0, 0xFF, 0x00, 0x40}, {-32768, 16384}},
        WavFormat{
            "Float32", 3, 32, {0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x00, 0x3F}, {-32767, 16384}},
        WavFormat{"Extensible16", 0xFFFE, 16, {0x00, 0x80, 0x00, 0x40}, {-32768, 16384}}),
    [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(AudioClipTest, CompressedOrHeaderlessWavIsRefusedByName) {
  // The chunks are well formed here; it is the format number 2 with 4-bit samples that the reader
  // turns down.
  WavFormat adpcm{"Adpcm", 2, 4, {0x12, 0x34}, {}};
  const auto bytes = WavBytes(adpcm);
  std::ofstream(dir / "sounds" / "adpcm.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  std::ofstream(dir / "sounds" / "nodata.wav", std::ios::binary) << "RIFF\0\0\0\0WAVE";
  for (const auto& [name, why] : {std::pair{"adpcm", "adpcm.wav: unsupported sample format"},
                                  std::pair{"nodata", "nodata.wav: not a readable WAV file"}}) {
    try {
      ReadWavFile(dir / "sounds" / (std::string(name) + ".wav"), name);
      // ADD_FAILURE does not leave the test, so the second file is still tried.
      ADD_FAILURE() << name << " loads";
    } catch (const AudioClipError& e) {
      EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
    }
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
  // The unknown clip is collected as a problem instead of thrown, and its text leads from the file
  // through object and component to the field. MusicSource in the same document adds no problem.
  ASSERT_EQ(builder.problems().size(), 1u);
  EXPECT_NE(
      builder.problems()[0].str().find("Menu.json: Click.AudioSource.clip: audio clip \"clik\""),
      std::string::npos)
      << builder.problems()[0].str();
  // The first build is dropped before the good object is built again on its own.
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
