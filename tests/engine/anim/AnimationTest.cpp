/*
 * Checks clip playback and cutscene timing by stepping the world in frames of 1/60 s and looking
 * at the state just before and just after a length runs out. Components get their fields from JSON
 * through fill(), and the log sink of AnimTest gathers the warnings. The cutscene tests share a
 * hidden holder whose activation starts playback; the last of them runs a wait beside it to
 * compare the two clocks.
 */
#include "AnimFixture.hpp"
#include "engine/anim/Animation.hpp"
#include "engine/anim/Cutscene.hpp"
#include "engine/core/Sequence.hpp"

namespace engine::testing {
namespace {

using LegacyAnimationTest = AnimTest;

TEST_F(LegacyAnimationTest, ClipsPlayForTheirLengthOrLoop) {
  auto* pet = GameObject::Create("Cat")->AddComponent<Animation>();
  fill(*pet, R"({"clips": [{"name": "Eat", "length": 0.5}, {"name": "Idle_1", "length": 0.5,
                 "loop": true}]})");
  EXPECT_FALSE(pet->isPlaying());
  EXPECT_TRUE(pet->Play("Eat"));
  // 29 frames are 0.483 s, short of the clip's 0.5 s; the 30th reaches it and ends the clip.
  frames(29);
  EXPECT_TRUE(pet->IsPlaying("Eat"));
  frames(1);
  EXPECT_FALSE(pet->isPlaying());

  EXPECT_TRUE(pet->Play("Idle_1"));
  frames(100);
  EXPECT_TRUE(pet->IsPlaying("Idle_1"));
  EXPECT_FALSE(pet->IsPlaying("Eat"));
  pet->Stop();
  EXPECT_FALSE(pet->isPlaying());

  EXPECT_FALSE(pet->Play("Sleep"));
  EXPECT_TRUE(warned("Animation on 'Cat': no clip 'Sleep'"));
}

TEST_F(LegacyAnimationTest, PlaysItsDefaultClipWhenShown) {
  GameObject* go = GameObject::Create("Cat");
  // Hidden while the fields are filled, so that they are set when activation looks for the default
  // clip.
  go->SetActive(false);
  auto* pet = go->AddComponent<Animation>();
  fill(*pet, R"({"clip": "Eat", "clips": [{"name": "Eat", "length": 2}]})");
  go->SetActive(true);
  EXPECT_TRUE(pet->IsPlaying("Eat"));
}

class CutsceneTest : public AnimTest {
 protected:
  // The Counter must exist before fill(), which looks up "@Game:Counter" at once. The holder is
  // hidden first so that adding the cutscene does not start it.
  CutsceneTest() {
    counter = GameObject::Create("Game")->AddComponent<Counter>();
    holder = GameObject::Create("Intro");
    holder->SetActive(false);
    cutscene = holder->AddComponent<Cutscene>();
    fill(*cutscene, R"({"duration": 2, "events": [
      {"time": 1, "call": {"target": "@Game:Counter", "method": "Hit"}}]})");
  }
  Counter* counter;
  GameObject* holder;
  Cutscene* cutscene;
};

// The level waits the cutscene's duration from the frame it shows it; the
// cutscene must be done in that same frame, not earlier or later.
class Waiter : public Behaviour {
  HOMEDAY_COMPONENT(Waiter)
 public:
  Ref<Cutscene> cutscene;
  bool doneWhenWaitEnded = false;
  bool waitEnded = false;
  Sequence Intro() {
    cutscene->gameObject().SetActive(true);
    co_await WaitForSeconds{cutscene->duration};
    waitEnded = true;
    doneWhenWaitEnded = cutscene->state() == Cutscene::State::Done;
  }
};

TEST_F(CutsceneTest, PlaysWhileItsHolderIsActive) {
  frames(10);
  EXPECT_EQ(cutscene->state(), Cutscene::State::Done);  // never shown
  EXPECT_EQ(cutscene->time(), 0);

  holder->SetActive(true);
  EXPECT_EQ(cutscene->state(), Cutscene::State::Playing);
  frames(119);
  EXPECT_EQ(cutscene->state(), Cutscene::State::Playing);
  frames(1);
  EXPECT_EQ(cutscene->state(), Cutscene::State::Done);
  EXPECT_DOUBLE_EQ(cutscene->time(), 2);
  // Another second past the end must not fire the event at 1 s again.
  frames(60);
  EXPECT_EQ(counter->hits, 1);

  holder->SetActive(false);  // hiding stops it; showing again replays it
  EXPECT_EQ(cutscene->time(), 0);
  holder->SetActive(true);
  frames(70);
  EXPECT_EQ(counter->hits, 2);
}

TEST_F(CutsceneTest, RunsInScaledTime) {
  holder->SetActive(true);
  Time::setTimeScale(0);
  frames(300);
  EXPECT_EQ(cutscene->time(), 0);
  // At scale 2, 60 frames of 1/60 s count as the full 2 s.
  Time::setTimeScale(2);
  frames(60);
  EXPECT_EQ(cutscene->state(), Cutscene::State::Done);
}

TEST_F(CutsceneTest, EndsInTheFrameAWaitOfItsDurationEnds) {
  auto* waiter = GameObject::Create("Level")->AddComponent<Waiter>();
  waiter->cutscene = cutscene;
  waiter->StartSequence("Intro", waiter->Intro());
  // The wait takes about 120 frames; the bound of 200 turns a wait that does not end into a
  // failure instead of a hang. The check at frame 0 comes before a step, so it also needs
  // StartSequence to have run Intro up to its co_await.
  for (int i = 0; i < 200 && !waiter->waitEnded; ++i) {
    EXPECT_EQ(cutscene->state(), Cutscene::State::Playing) << "frame " << i;
    frames(1);
  }
  EXPECT_TRUE(waiter->waitEnded);
  EXPECT_TRUE(waiter->doneWhenWaitEnded);
}

}  // namespace
}  // namespace engine::testing
