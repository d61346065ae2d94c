/*
 * Checks how long sources play, how pausing holds them and which volume reaches the backend. The
 * tests compare the source's own view, isPlaying() and time(), with the voices the silent backend
 * holds, since a finished or stopped sound must also give up its voice. Lengths are counted in
 * frames of 1/60 s, where a half-second clip is 30 frames at normal pitch.
 */
#include "AudioFixture.hpp"

namespace engine::testing {
namespace {

TEST_F(AudioTest, PlaysForTheClipLengthOverThePitch) {
  struct Case {
    float pitch;
    int frames;  // at 60 frames per second
  };
  // The sign of the pitch does not change the duration: at -2 the clip lasts 0.5 / 2 = 0.25 s, or
  // 15 frames, just as at 2. At 0.5 it lasts 1 s.
  for (const Case c : {Case{1, 30}, Case{2, 15}, Case{-2, 15}, Case{0.5f, 60}}) {
    AudioSource* s = source("Sfx", ClipOfSeconds("half", 0.5));
    s->pitch = c.pitch;
    s->Play();
    frames(c.frames - 1);
    EXPECT_TRUE(s->isPlaying()) << "pitch " << c.pitch;
    frames(1);
    EXPECT_FALSE(s->isPlaying()) << "pitch " << c.pitch;
    EXPECT_TRUE(silent().voices().empty()) << "pitch " << c.pitch;
  }
}

TEST_F(AudioTest, TimeScaleDoesNotSlowSound) {
  AudioSource* s = source("Sfx", ClipOfSeconds("half", 0.5));
  Time::setTimeScale(0);
  s->Play();
  // With game time standing still, the clip can end here only by the unscaled frame time.
  frames(30);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, LoopPlaysUntilStopped) {
  AudioSource* s = source("Music", ClipOfSeconds("half", 0.5));
  s->loop = true;
  s->Play();
  frames(200);
  EXPECT_TRUE(s->isPlaying());
  // 200 frames are 3.33 s, over six rounds, so the position must wrap instead of adding up.
  EXPECT_LT(s->time(), 0.5f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(silent().voices().empty());
}

TEST_F(AudioTest, ListenerPauseHoldsEverySourceWhereItIs) {
  AudioSource* s = source("Sfx", ClipOfSeconds("half", 0.5));
  s->Play();
  frames(10);
  AudioListener::pause = true;
  frames(100);
  EXPECT_TRUE(s->isPlaying());  // held, not stopped
  EXPECT_NEAR(s->time(), 10.0 / 60, 1e-4);
  const VoiceId voice = silent().voices().begin()->first;
  EXPECT_EQ(silent().state(voice), AudioBackend::VoiceState::Paused);
  AudioListener::pause = false;
  // Ten frames ran before the pause, so 19 more make 29 of 30 and the next one ends the clip. The
  // 100 paused frames count for nothing.
  frames(19);
  EXPECT_TRUE(s->isPlaying());
  frames(1);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PauseAndUnPauseKeepThePosition) {
  AudioSource* s = source("Sfx", ClipOfSeconds("half", 0.5));
  s->Play();
  frames(12);
  s->Pause();
  // A source paused on its own reports that it is not playing, unlike one held by the listener.
  EXPECT_FALSE(s->isPlaying());
  frames(60);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2, 1e-4);
  // The remaining 30 - 12 = 18 frames.
  frames(18);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsPlayAlongsideTheClip) {
  AudioSource* s = source("Manager", ClipOfSeconds("long", 2));
  s->volume = 0.8f;
  s->PlayOneShot(ClipOfSeconds("goal", 0.5), 0.5f);
  EXPECT_TRUE(s->isPlaying());
  ASSERT_EQ(silent().voices().size(), 1u);
  // The one-shot's scale multiplies the source volume: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(silent().voices().begin()->second.gain, 0.4f);
  s->Play();  // the clip joins; the one-shot goes on
  EXPECT_EQ(silent().voices().size(), 2u);
  // 30 frames use up the half-second one-shot, while the clip has 1.5 s left.
  frames(30);
  EXPECT_EQ(silent().voices().size(), 1u);
  EXPECT_EQ(silent().voices().begin()->second.clip, "long");

  s->PlayOneShot(AudioClipRef(), 1);
  EXPECT_TRUE(warned("AudioSource on 'Manager': PlayOneShot without a clip"));
  s->Stop();  // stops one-shots too
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(silent().voices().empty());
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenTheObjectIsShown) {
  AudioSource* hurry = source("HurryupSound", ClipOfSeconds("hurry", 0.5), true);
  EXPECT_TRUE(hurry->isPlaying());
  hurry->gameObject().SetActive(false);
  EXPECT_FALSE(hurry->isPlaying());
  EXPECT_TRUE(silent().voices().empty());
  hurry->gameObject().SetActive(true);
  EXPECT_TRUE(hurry->isPlaying());

  AudioSource* quiet = source("Quiet", ClipOfSeconds("hurry", 0.5), false);
  EXPECT_FALSE(quiet->isPlaying());
  quiet->gameObject().SetActive(false);
  // Playing on a hidden object is refused with a warning, not put off until it is shown.
  quiet->Play();
  EXPECT_FALSE(quiet->isPlaying());
  EXPECT_TRUE(warned("AudioSource on 'Quiet': cannot play"));
}

TEST_F(AudioTest, VolumeMuteAndMasterReachTheBackend) {
  AudioSource* s = source("Music", ClipOfSeconds("long", 2));
  s->volume = 0.5f;
  s->Play();
  const VoiceId voice = silent().voices().begin()->first;
  EXPECT_FLOAT_EQ(silent().voices().at(voice).gain, 0.5f);
  s->mute = true;  // muted sources keep their clock
  AudioListener::volume = 0.25f;
  // Changes to a playing source reach its voice when a frame runs. Mute shows in the voice's gain,
  // while the listener's volume is passed to the backend separately.
  frames(1);
  EXPECT_FLOAT_EQ(silent().voices().at(voice).gain, 0);
  EXPECT_FLOAT_EQ(silent().volume(), 0.25f);
  EXPECT_TRUE(s->isPlaying());
}

}  // namespace
}  // namespace engine::testing
