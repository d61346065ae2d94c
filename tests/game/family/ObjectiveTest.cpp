// The objective checklist: fades between objectives, enemies, hints.

#include <gtest/gtest.h>

#include "game/family/ObjectiveHandler_SG4.hpp"
#include "tests/game/family/FamilyFixture.hpp"

namespace {

using engine::GameObject;
using family_test::FamilyTest;

// Each test builds the same three-step level, steers the handler through its public calls and lets
// time run, then checks its fields and which scene objects are active.
class ObjectiveTest : public FamilyTest {
 protected:
  // Level 0: Secure (a crate, hidden on next), Kill (three enemies), Rescue (a friend).
  ObjectiveHandler_SG4& Build() {
    GlobalScripts::CurrLevelIndex = 0;
    auto& h = *Obj("Objectives")->AddComponent<ObjectiveHandler_SG4>();
    GameObject* fade = Hidden("Fade");
    h.toFade = fade->AddComponent<engine::Image>();
    h.toFade->color = {0, 0, 0, 0};
    h.lastcheckpointtext = Label("HintText", Hidden("HintBox"));
    Level level;
    // The flag in each pair says whether the object is hidden when its objective ends: Crate
    // (true) goes, Sign (false) stays on screen.
    level.All.push_back(
        {ObjectiveTypes::Secure, {{true, Hidden("Crate")}, {false, Hidden("Sign")}}});
    Objective kill{ObjectiveTypes::Kill, {}};
    for (int i = 0; i < 3; ++i)
      kill.AsociatedObjects.push_back({true, Hidden("Enemy" + std::to_string(i))});
    level.All.push_back(kill);
    level.All.push_back({ObjectiveTypes::Rescue, {{false, Hidden("Friend")}}});
    h.AllObjectives = {level};
    frames(1);
    return h;
  }
  // Relies on Find returning active objects only, so an object that exists but is switched off
  // counts as not shown.
  static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }
};

TEST_F(ObjectiveTest, FadeCoversSwapsAndUncovers) {
  auto& h = Build();
  h.InitObjeiveMech();
  EXPECT_TRUE(Shown("Crate") && Shown("Sign"));
  h.Progressed();
  EXPECT_EQ(h.Progress, 1);
  EXPECT_TRUE(h.toFade->gameObject().activeSelf());
  EXPECT_TRUE(Logged("Current 1"));
  // Covering takes about one second, so half a second in, the alpha is near 0.5.
  seconds(0.5);
  EXPECT_NEAR(h.toFade->color.a, 0.5f, 0.02f);
  EXPECT_TRUE(Shown("Crate"));  // swapped only once covered
  // The total is now 1.05 s, just past full cover, which is when the objects are swapped.
  seconds(0.55);
  EXPECT_FALSE(Shown("Crate"));
  EXPECT_TRUE(Shown("Sign"));
  EXPECT_TRUE(Shown("Enemy0") && Shown("Enemy2"));
  EXPECT_EQ(h.Enemies, 3);
  seconds(1.1);
  EXPECT_FALSE(h.fading);
  EXPECT_FALSE(h.toFade->gameObject().activeSelf());
}

TEST_F(ObjectiveTest, KillObjectiveAdvancesOnTheLastEnemy) {
  auto& h = Build();
  h.InitObjeiveMech();
  h.EnemyKilled();  // not a Kill objective: nothing
  EXPECT_EQ(h.Progress, 0);
  EXPECT_FALSE(h.fading);
  h.Progressed();
  // Outlasts both halves of the fade, so the enemies are in place before the first kill is
  // counted.
  seconds(3);
  h.EnemyKilled();
  h.EnemyKilled();
  EXPECT_EQ(h.Progress, 1);
  // The third of three kills empties the count and moves Progress from 1 to 2 without a call to
  // Progressed.
  h.EnemyKilled();
  EXPECT_EQ(h.Progress, 2);
  EXPECT_TRUE(h.fadeIn);
  seconds(1.1);
  EXPECT_FALSE(Shown("Enemy0"));
  EXPECT_TRUE(Shown("Friend"));
}

TEST_F(ObjectiveTest, PastTheLastObjectiveNothingFades) {
  auto& h = Build();
  h.InitObjeiveMech();
  h.Progressed();
  h.Progressed();  // restarts the cover half from where it is
  seconds(3);
  // Progress 3 equals the number of objectives, so there is nothing to fade to. The counter itself
  // is not clamped and goes on to 4.
  h.Progressed();
  EXPECT_EQ(h.Progress, 3);
  EXPECT_FALSE(h.fading);
  h.Progressed();
  EXPECT_EQ(h.Progress, 4);
  EXPECT_FALSE(h.toFade->gameObject().activeSelf());
}

TEST_F(ObjectiveTest, NothingFadesBeforeTheChecklistStarts) {
  auto& h = Build();
  // InitObjeiveMech was not called, so the alpha must stay exactly at the 0 set in Build.
  h.Progressed();
  seconds(1);
  EXPECT_EQ(h.toFade->color.a, 0.f);
}

TEST_F(ObjectiveTest, HintsShowLaterAndEachHideStillFires) {
  auto& h = Build();
  GameObject& box = h.lastcheckpointtext->transform().parent()->gameObject();
  h.checklastobjective("Find the keys");
  // The hint waits three seconds: still hidden at 2.9 s, visible at 3.1 s.
  seconds(2.9);
  EXPECT_FALSE(box.activeSelf());
  seconds(0.2);
  EXPECT_TRUE(box.activeSelf());
  EXPECT_EQ(h.lastcheckpointtext->text, "Find the keys");
  seconds(12);
  EXPECT_FALSE(box.activeSelf());

  h.settextontext("First");
  seconds(3);
  h.settextontext("Second");
  seconds(2.1);  // the first hint's hide cuts the second one short
  EXPECT_FALSE(box.activeSelf());
  // Hiding switches off the box and leaves the label's text as it was.
  EXPECT_EQ(h.lastcheckpointtext->text, "Second");
}

}  // namespace
