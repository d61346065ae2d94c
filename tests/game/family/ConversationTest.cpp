// The dialogue bar: typing, holding, speakers and camera, and the way out.

#include <gtest/gtest.h>

#include "game/family/Conversation_Handler.hpp"
#include "tests/game/family/FamilyFixture.hpp"

namespace {

using engine::GameObject;
using family_test::FamilyTest;

// Build() has to come before Show(): it fills gc and host, which Show(), Shown() and Bar()
// dereference without a check. A second Build() in the same test points both at the newer scene.
class ConversationTest : public FamilyTest {
 protected:
  // A level in play and a hidden conversation object, shown by Show().
  Conversation_Handler& Build(std::vector<std::string> lines, bool typed, float pause = 0.1f) {
    // Game_Start() inside StartLevel() turns the player's controls on and the StartCamera off, so
    // a later change to either is the conversation's doing. The talk's host is built hidden
    // afterwards, which leaves time to fill its fields before Show().
    gc = &StartLevel(2);
    host = Hidden("Talk");
    auto& talk = *host->AddComponent<Conversation_Handler>();
    talk.ch_1 = Figure("Speaker1");
    talk.ch_2 = Figure("Speaker2");
    // A different x for each marker lets a position check tell which one was applied. The speakers
    // themselves start at the origin.
    for (auto [name, x] : {std::pair{"Cam1", 1.f}, {"Cam2", 2.f}, {"Talk1", 3.f}, {"Talk2", 4.f}})
      Obj(name)->transform().setPosition({x, 1, 0});
    talk.ch_1CamPos = &GameObject::Find("Cam1")->transform();
    talk.ch_2CamPos = &GameObject::Find("Cam2")->transform();
    talk.ch_1TalkPos = &GameObject::Find("Talk1")->transform();
    talk.ch_2TalkPos = &GameObject::Find("Talk2")->transform();
    talk.istype = typed;
    talk.TimePause = pause;
    talk.Dialogs = engine::List<std::string>(lines.begin(), lines.end());
    return talk;
  }
  // Shown, and the first frame run (the first line starts there).
  void Show() {
    host->SetActive(true);
    frames(1);
  }
  const std::string& Shown() const { return gc->dialogText->text; }
  // The text label hangs directly under the dialogue bar, so its parent's active flag tells
  // whether the bar is on screen.
  GameObject& Bar() const { return gc->dialogText->transform().parent()->gameObject(); }

  Game_Controller* gc = nullptr;
  GameObject* host = nullptr;
};

TEST_F(ConversationTest, TypedLineTakesOneWaitPerLetterAndOneMore) {
  Build({"Hi!", "Yes"}, true, 0.1f);
  Show();
  EXPECT_TRUE(Bar().activeSelf());
  EXPECT_EQ(Shown(), "H");
  seconds(0.1);
  EXPECT_EQ(Shown(), "Hi");
  seconds(0.1);
  EXPECT_EQ(Shown(), "Hi!");
  // 4 waits of 0.1 s, then the line is held 4 s before the next begins.
  seconds(0.1 + 0.1 + 3.95);
  // Three letters cost four waits, so "Hi!" is due to go at 0.4 + 4 = 4.4 s. This check falls at
  // 4.35 s and the next at 4.45 s, close on either side of the change.
  EXPECT_EQ(Shown(), "Hi!");
  seconds(0.1);
  EXPECT_EQ(Shown(), "Y");
}

// Untyped lines appear whole and change every 4 s. Lines one and three belong to ch_1 and line two
// to ch_2, and the camera and the speaker jump to that side's markers with each line.
TEST_F(ConversationTest, SpeakersTakeTurnsWithTheCamera) {
  auto& talk = Build({"one", "two", "three"}, false);
  Show();
  EXPECT_EQ(Shown(), "one");
  EXPECT_EQ(talk.ch_1->currentState(), "");  // no states in this fixture: a warning, nothing played
  EXPECT_EQ(gc->StartCamera->transform().position(), talk.ch_1CamPos->position());
  EXPECT_EQ(talk.ch_1->transform().position(), talk.ch_1TalkPos->position());
  EXPECT_FALSE(gc->PlayerCamera->GetComponent<engine::Camera>()->enabled());
  seconds(4.05);
  EXPECT_EQ(Shown(), "two");
  EXPECT_EQ(gc->StartCamera->transform().position(), talk.ch_2CamPos->position());
  EXPECT_EQ(talk.ch_2->transform().position(), talk.ch_2TalkPos->position());
  seconds(4);
  EXPECT_EQ(Shown(), "three");
  EXPECT_EQ(gc->StartCamera->transform().position(), talk.ch_1CamPos->position());
}

TEST_F(ConversationTest, LastLineEndsTheConversationAndGivesTheScreenBack) {
  auto& talk = Build({"Only line"}, false);
  // One object starts hidden and the other shown, so both checks at the end need a real change to
  // pass.
  talk.objects_enable = {Hidden("ShownAfter")};
  talk.objects_disable = {Obj("HiddenAfter")};
  Show();
  seconds(3.9);
  EXPECT_TRUE(host->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(host->activeSelf());
  EXPECT_FALSE(Bar().activeSelf());
  EXPECT_FALSE(gc->StartCamera->activeSelf());
  EXPECT_TRUE(gc->PlayerCamera->GetComponent<engine::Camera>()->enabled());
  EXPECT_TRUE(talk.objects_enable[0]->activeSelf());
  EXPECT_FALSE(talk.objects_disable[0]->activeSelf());
  // finalDiscussion was left unset, so ending the talk must not pay for the level.
  EXPECT_EQ(Coins(), 0);
}

// While the talk has the screen the figure is not the player's; controls a
// cut-scene had already taken stay taken afterwards.
TEST_F(ConversationTest, WalkingControlsPauseForTheTalkAndComeBackAsTheyWere) {
  for (const bool controlsOn : {true, false}) {
    Build({"Only line"}, false);
    // This has to follow Build(), because starting the level enables the controls and would
    // overwrite the false case.
    gc->PlayerCanvas->setEnabled(controlsOn);
    Show();
    EXPECT_FALSE(gc->PlayerCanvas->enabled()) << controlsOn;
    seconds(4.1);
    // The controls are handed back at the end of the talk, so the comparison below means nothing
    // while the host is still shown.
    ASSERT_FALSE(host->activeSelf());
    EXPECT_EQ(gc->PlayerCanvas->enabled(), controlsOn);
  }
}

TEST_F(ConversationTest, FinalDiscussionCompletesTheLevel) {
  auto& talk = Build({"", "Done"}, true, 0.2f);
  talk.finalDiscussion = true;
  Show();
  // The empty line: one wait, the hold, then the second line.
  seconds(0.2 + 4.05);
  EXPECT_EQ(Shown(), "D");
  // "Done" has four letters, so five waits of 0.2 s and the 4 s hold end it 5 s after its first
  // letter. That letter came at 4.2 s, so the end is due at 9.2 s and the clock now stands at 9.25
  // s.
  seconds(5 * 0.2 + 4);
  EXPECT_FALSE(host->activeSelf());
  EXPECT_EQ(Coins(), 500);
  EXPECT_TRUE(gc->LevelCompMsg->activeSelf());
}

TEST_F(ConversationTest, TearingTheSceneDownDoesNotCompleteTheLevel) {
  auto& talk = Build({"a", "b"}, false);
  talk.finalDiscussion = true;
  Show();
  // The talk is destroyed during its first line. Going away like this must not count as reaching
  // the end, although finalDiscussion is set.
  engine::Destroy(host);
  frames(1);
  EXPECT_EQ(Coins(), 0);
}

TEST_F(ConversationTest, RunsWithoutAMainCameraOrSpeakerPositions) {
  auto& talk = Build({"first", "second"}, false);
  talk.ch_1CamPos.reset();
  engine::Destroy(&*gc->PlayerCamera);
  // This frame passes before Show(), so the talk begins with the main camera already destroyed.
  frames(1);
  Show();
  EXPECT_EQ(Shown(), "first");
  // ch_1TalkPos is still set, yet the speaker stays at the origin. The missing pieces cancel the
  // placing but not the text.
  EXPECT_EQ(talk.ch_1->transform().position(), engine::Vec3(0));
  seconds(4.05);
  EXPECT_EQ(Shown(), "second");
}

TEST_F(ConversationTest, CallingTheNextLineEarlyReplacesTheTyping) {
  auto& talk = Build({"abcdef", "xy"}, true, 0.1f);
  Show();
  seconds(0.15);
  // At 0.15 s "ab" is on screen and "c" is due at 0.2 s. If the first typing went on beside the
  // new one, its letters would mix into "xy".
  talk.next_dialog();
  seconds(0.25);
  EXPECT_EQ(Shown(), "xy");
}

TEST_F(ConversationTest, ReshownConversationTakesTheScreenButPlaysNoLine) {
  auto& talk = Build({"one"}, false);
  Show();
  seconds(4.1);
  ASSERT_FALSE(host->activeSelf());
  // The old text is wiped so that a leftover "one" cannot pass for a replayed line.
  gc->dialogText->text = "";
  Show();
  EXPECT_TRUE(Bar().activeSelf());
  EXPECT_TRUE(gc->StartCamera->activeSelf());
  EXPECT_EQ(Shown(), "");
  // With no line left, asking for the next one takes the ending path and hides the host again.
  talk.next_dialog();
  EXPECT_FALSE(host->activeSelf());
}

}  // namespace
