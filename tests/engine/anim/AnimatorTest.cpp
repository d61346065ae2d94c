/*
 * Drives an Animator through its states, parameters, layer weights and timed events, and compares
 * the result with its current states, its history and the hits on a Counter. The fixture fills a
 * two-layer controller from JSON and then hides and shows the figure, so a test begins with the
 * default states entered and two records in the history. Times are checked by counting frames of
 * 1/60 s. The last test builds its own door through SceneBuilder instead, to cover the path from
 * scene JSON to a running Animator.
 */
#include "AnimFixture.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/Register.hpp"
#include "engine/scene/SceneFile.hpp"

namespace engine::testing {
namespace {

// The mother's controller in miniature: a base layer with a one-shot that
// calls back into the game, and a carrying layer.
constexpr const char* kMother = R"({
  "avatar": "MomAvatar",
  "layers": [
    {"name": "Base", "defaultState": "Idle", "states": [
      {"name": "Idle"},
      {"name": "Walk"},
      {"name": "Pick", "length": 0.5, "next": "Idle",
       "events": [{"time": 0, "call": {"target": "@Game:Counter", "method": "Hit"}},
                  {"time": 0.25, "call": {"target": "@Game:Counter", "method": "Hit"}}]},
      {"name": "Wash", "length": 0.5, "loop": true,
       "events": [{"time": 0.1, "call": {"target": "@Game:Counter", "method": "Hit"}}]},
      {"name": "Sit", "length": 0.5}]},
    {"name": "Carry", "weight": 0, "states": [{"name": "Empty"}, {"name": "Carrying"}]}
  ]})";

class AnimatorTest : public AnimTest {
 protected:
  // The Counter comes first because the event targets in kMother are resolved while fill() runs.
  AnimatorTest() {
    counter = GameObject::Create("Game")->AddComponent<Counter>();
    mom = GameObject::Create("Mom")->AddComponent<Animator>();
    fill(*mom, kMother);
    // Added before its data was set: it entered no state yet. Showing it
    // again enters the defaults, as loading a scene does.
    mom->gameObject().SetActive(false);
    mom->gameObject().SetActive(true);
  }
  Counter* counter;
  Animator* mom;
};

TEST_F(AnimatorTest, EntersDefaultStatesAndRecordsWhatIsPlayed) {
  EXPECT_EQ(mom->avatar, "MomAvatar");
  EXPECT_EQ(mom->currentState(0), "Idle");
  // The Carry layer names no defaultState, so its first state is entered.
  EXPECT_EQ(mom->currentState(1), "Empty");
  mom->Play("Walk");
  mom->Play("Carrying");  // layer -1: the first layer that has it
  EXPECT_EQ(mom->currentState(0), "Walk");
  EXPECT_EQ(mom->currentState(1), "Carrying");
  // Two defaults, one for each layer, then the two Play calls. The ASSERT ends the test before the
  // indexing below could run out of range.
  ASSERT_EQ(mom->history().size(), 4u);
  EXPECT_EQ(mom->history()[0].how, "default");
  EXPECT_EQ(mom->history()[2].state, "Walk");
  EXPECT_EQ(mom->history()[2].how, "Play");
  EXPECT_EQ(mom->history()[3].layer, 1);
  mom->CrossFade("Idle", 0.2f);
  EXPECT_EQ(mom->currentState(0), "Idle");
  EXPECT_EQ(mom->history().back().how, "CrossFade");
}

TEST_F(AnimatorTest, UnknownStateOrLayerWarnsAndChangesNothing) {
  struct Case {
    const char* state;
    int layer;
    const char* warning;
  };
  // Carrying does exist in layer 1, but a call that names layer 0 does not go on to search the
  // others.
  const Case cases[] = {
      {"Sitt", -1, "Animator on 'Mom': no state 'Sitt'"},
      {"Carrying", 0, "no state 'Carrying' in layer 0"},
      {"Walk", 6, "no layer 6"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that a warning from an earlier one cannot satisfy the check.
    warnings.clear();
    const auto before = mom->history().size();
    mom->Play(c.state, c.layer);
    EXPECT_TRUE(warned(c.warning)) << c.state << ": " << (warnings.empty() ? "" : warnings[0]);
    EXPECT_EQ(mom->history().size(), before) << c.state;
    EXPECT_EQ(mom->currentState(0), "Idle") << c.state;
    EXPECT_EQ(mom->currentState(1), "Empty") << c.state;
  }
}

TEST_F(AnimatorTest, ParametersKeepTheirTypes) {
  mom->SetBool("Walk", true);
  mom->SetFloat("Cooking", 1);
  mom->SetInteger("Stage", 3);
  mom->SetTrigger("Jump");
  EXPECT_TRUE(mom->GetBool("Walk"));
  EXPECT_FLOAT_EQ(mom->GetFloat("Cooking"), 1);
  EXPECT_EQ(mom->GetInteger("Stage"), 3);
  EXPECT_TRUE(mom->IsTriggerSet("Jump"));
  mom->ResetTrigger("Jump");
  EXPECT_FALSE(mom->IsTriggerSet("Jump"));
  EXPECT_FALSE(mom->GetBool("Never set"));

  // SetBool gave Walk its type above. The float write leaves the stored bool as it was, and
  // reading a bool as a float gives 0.
  mom->SetFloat("Walk", 0.5f);  // a bool: refused
  EXPECT_TRUE(warned("parameter 'Walk' is a bool, not a float"));
  EXPECT_TRUE(mom->GetBool("Walk"));
  EXPECT_FLOAT_EQ(mom->GetFloat("Walk"), 0);
}

TEST_F(AnimatorTest, LayerWeights) {
  EXPECT_FLOAT_EQ(mom->GetLayerWeight(0), 1);
  EXPECT_FLOAT_EQ(mom->GetLayerWeight(1), 0);
  mom->SetLayerWeight(1, 1);
  EXPECT_FLOAT_EQ(mom->GetLayerWeight(1), 1);
  mom->SetLayerWeight(6, 1);  // the mother here has two layers
  EXPECT_TRUE(warned("no layer 6 to weight (it has 2)"));
  EXPECT_FLOAT_EQ(mom->GetLayerWeight(6), 0);
}

TEST_F(AnimatorTest, OneShotReturnsToItsNextStateAfterItsLength) {
  struct Case {
    float speed;
    int framesInState;  // at 60 frames per second
  };
  // The stay is length over speed: 0.5 s is 30 frames at speed 1 and 15 at speed 2. Checking one
  // frame before the end as well catches a return that comes too early.
  for (const Case c : {Case{1, 30}, Case{2, 15}}) {
    mom->speed = c.speed;
    mom->Play("Pick");
    frames(c.framesInState - 1);
    EXPECT_EQ(mom->currentState(0), "Pick") << c.speed;
    frames(1);
    EXPECT_EQ(mom->currentState(0), "Idle") << c.speed;
    EXPECT_EQ(mom->history().back().how, "next");
  }
}

TEST_F(AnimatorTest, EventsFireOncePerPass) {
  mom->Play("Pick");
  frames(1);
  EXPECT_EQ(counter->hits, 1);  // the event at 0
  // That makes 61 frames in all. The event at 0.25 s falls around frame 15 and Pick hands over to
  // Idle at frame 30, so nothing is left to fire a third time.
  frames(60);
  EXPECT_EQ(counter->hits, 2);  // and the one at 0.25, once

  counter->hits = 0;
  // Sit has no events of its own in kMother, so a hit here could come only from a state played
  // earlier.
  mom->Play("Sit");  // holds its last pose: nothing refires
  frames(120);
  EXPECT_EQ(counter->hits, 0);

  mom->Play("Wash");  // a loop passes its event every round
  // The third event is due at 0.5 + 0.5 + 0.1 = 1.1 s, which is frame 66; the 67th leaves a frame
  // for rounding.
  frames(67);         // 1.12 s: the event at 0.1 of rounds 1, 2 and 3
  EXPECT_EQ(counter->hits, 3);
}

TEST_F(AnimatorTest, PlayingTheCurrentStateKeepsItsTime) {
  mom->Play("Sit");
  frames(12);
  // Without a start argument this is no restart: the 0.2 s of the 12 frames stay on the clock.
  mom->Play("Sit");
  EXPECT_NEAR(mom->timeInState(0), 0.2, 1e-4);
  // The start is a fraction of the length, not seconds: 0.5 of Sit's 0.5 s is 0.25 s.
  mom->Play("Sit", 0, 0.5f);  // an explicit start restarts at that point
  EXPECT_NEAR(mom->timeInState(0), 0.25, 1e-6);
}

TEST_F(AnimatorTest, AFailingEventIsLoggedAndTheStateGoesOn) {
  Destroy(&counter->gameObject());
  // Destroy takes effect at the end of a frame, so one must pass before the Counter is gone and
  // Pick's events have no target.
  frames(1);
  mom->Play("Pick");
  // 31 frames go past Pick's 0.5 s, so reaching Idle shows that the failed calls did not hold up
  // the clock or the move to the next state.
  frames(31);
  EXPECT_EQ(mom->currentState(0), "Idle");
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("Mom"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Hit"), std::string::npos) << errors[0];
}

TEST_F(AnimatorTest, AHiddenFigureKeepsItsStateAndItsClock) {
  mom->Play("Pick");
  frames(10);
  mom->gameObject().SetActive(false);
  // These 60 frames would carry Pick past its end if the clock ran while hidden. Showing the
  // figure must not enter the defaults again either, since the layer already has a state.
  frames(60);
  mom->gameObject().SetActive(true);
  EXPECT_EQ(mom->currentState(0), "Pick");
  EXPECT_NEAR(mom->timeInState(0), 10.0 / 60, 1e-4);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(AnimTest, LoadsFromASceneFile) {
  // Registration comes before the build, which finds component types by the "type" strings in the
  // JSON.
  RegisterAnimComponents(ComponentRegistry::instance());
  ComponentRegistry::instance().add<Counter>();
  const Json doc = Json::parse(R"({"objects": [
    {"name": "Game", "components": [{"type": "Counter"}]},
    {"name": "Door", "components": [{"type": "Animator", "layers": [{"states": [
      {"name": "Closed"},
      {"name": "DoorInside", "length": 1, "next": "Closed",
       "events": [{"time": 0.5, "call": {"target": "@Game:Counter", "method": "Hit"}}]}]}]}]}]})");
  SceneBuilder builder("Doors.json", World::current().activeScene());
  builder.addScene(doc);
  builder.buildAll();
  ASSERT_TRUE(builder.problems().empty()) << builder.problems()[0].str();
  builder.activate();
  auto* door = GameObject::Find("Door")->GetComponent<Animator>();
  EXPECT_EQ(door->currentState(0), "Closed");
  door->Play("DoorInside");
  // 60 frames are the whole 1 s of DoorInside: its event at 0.5 s fires once and "next" leads back
  // to Closed.
  frames(60);
  EXPECT_EQ(door->currentState(0), "Closed");
  EXPECT_EQ(GameObject::Find("Game")->GetComponent<Counter>()->hits, 1);
}

}  // namespace
}  // namespace engine::testing
