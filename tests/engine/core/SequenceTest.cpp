/*
 * Steps a world in frames of 1/60 s and checks in which frame coroutines resume and what ends them
 * early. Tests start sequences by name on a behaviour; the sequences write tags and frame numbers
 * into the fixture's journal, which is then compared with the expected text. The code up to a
 * sequence's first wait runs inside StartSequence, the rest while frames are stepped. The journal
 * outlives the world, so sequences discarded with the world never outlast what they write to.
 */
#include "Fixture.hpp"

namespace engine::testing {
namespace {

class Host : public Behaviour {
  HOMEDAY_COMPONENT(Host)
};

class SequenceTest : public WorldTest {
 protected:
  // Built after the base constructor has reset the world; a reset in SetUp would come later and
  // leave this pointing into the old world.
  Host* host = GameObject::Create("Host")->AddComponent<Host>();

  // The tag is taken by value because the coroutine reads it again after the wait, when a caller's
  // temporary string would be gone.
  Sequence Waits(float seconds, std::string tag) {
    j.add(tag + ".begin");
    co_await WaitForSeconds{seconds};
    j.add(tag + ".end@" + std::to_string(Time::frameCount()));
  }
};

TEST_F(SequenceTest, RunsToFirstWaitAtOnceAndResumesAfterScaledSeconds) {
  host->StartSequence("A", Waits(0.5f, "A"));
  EXPECT_EQ(j.joined(), "A.begin");
  frames(29);
  EXPECT_EQ(j.joined(), "A.begin");
  // 29 frames make 0.483 s, too little. After two more, the stamp in the journal tells that the
  // sequence resumed in frame 30 and not in 31.
  frames(2);
  EXPECT_EQ(j.joined(), "A.begin A.end@30") << "30 frames of 1/60 s reach 0.5 s";
  EXPECT_FALSE(host->IsSequenceRunning("A"));
}

// A table of time scales: a 1 s scaled wait takes 1/scale seconds; with 0 it
// never ends; real-time waits ignore the scale.
TEST_F(SequenceTest, TimeScaleStretchesScaledWaitsOnly) {
  struct Case {
    float scale;
    int framesToRun;
    bool scaledDone;
  };
  // At scale 1 the scaled wait needs 60 frames and at 2 it needs 30; the 61st leaves room for
  // rounding. At 0.000001, 600 frames add up to just 0.00001 s of scaled time.
  for (const Case c : {Case{1.f, 61, true}, Case{0.000001f, 600, false}, Case{0.f, 600, false},
                       Case{2.f, 61, true}}) {
    // The fixture's host went with the old world, so each case makes its own.
    World::Reset();
    Host* h = GameObject::Create("Host")->AddComponent<Host>();
    bool scaled = false, real = false;
    // The captures live in the lambda object, not in the coroutine, so the lambda must be a named
    // local that outlasts every resume. At scale 0 the sequence is still waiting when the case
    // ends, and the next reset discards it unresumed.
    auto scaledWait = [&]() -> Sequence {
      co_await WaitForSeconds{1.f};
      scaled = true;
    };
    auto realWait = [&]() -> Sequence {
      co_await WaitForSecondsRealtime{1.f};
      real = true;
    };
    Time::setTimeScale(c.scale);
    h->StartSequence("s", scaledWait());
    h->StartSequence("r", realWait());
    frames(c.framesToRun);
    EXPECT_EQ(scaled, c.scaledDone) << "scale " << c.scale;
    EXPECT_TRUE(real) << "scale " << c.scale;
  }
}

TEST_F(SequenceTest, FrameEndOfFrameFixedStepAndUntilWaits) {
  int counter = 0;
  auto seq = [&]() -> Sequence {
    j.add("f" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    j.add("f" + std::to_string(Time::frameCount()));
    co_await EndOfFrame();
    j.add("eof" + std::to_string(Time::frameCount()));
    co_await NextFixedStep();
    j.add("fixed" + std::to_string(Time::frameCount()));
    co_await WaitUntil{[&] { return counter >= 3; }};
    j.add("until" + std::to_string(Time::frameCount()));
  };
  host->StartSequence("s", seq());
  for (int i = 0; i < 6; ++i) {
    // Raised before the frame runs, so the predicate reads n during frame n.
    ++counter;
    frames(1);
  }
  // Started outside a frame (frame 0): the next frame is 1, whose end follows;
  // frame 2 has the first fixed step (2/60 >= 0.02); the counter reaches 3 in frame 3.
  EXPECT_EQ(j.joined(), "f0 f1 eof1 fixed2 until3");
}

// The predicate is owned exactly once: what it captures is released when the
// wait ends and when a waiting sequence is thrown away.
TEST_F(SequenceTest, WaitUntilOwnsItsPredicateOnce) {
  auto token = std::make_shared<int>(1);
  bool go = false;
  auto waits = [&](std::shared_ptr<int> held) -> Sequence {
    auto ready = [held, &go] { return go; };
    co_await WaitUntil{ready};
    auto blocked = [held] { return false; };
    co_await WaitWhile(blocked);
    j.add("done");
    auto never = [held] { return false; };
    // Keeps the sequence suspended to the end of the test, so the use count above 1 below comes
    // from a live wait.
    co_await WaitUntil{never};
  };
  host->StartSequence("w", waits(token));
  frames(3);
  go = true;
  frames(3);
  EXPECT_EQ(j.joined(), "done");
  EXPECT_GT(token.use_count(), 1);
  // Discarding the world destroys the suspended coroutine with its parameter and its predicates; a
  // leaked copy would leave the count above 1.
  World::Reset();
  EXPECT_EQ(token.use_count(), 1);
}

TEST_F(SequenceTest, AwaitingAnotherSequenceAndStopping) {
  auto child = [&]() -> Sequence {
    j.add("child");
    co_await WaitForSeconds{0.1f};
    j.add("child.end");
  };
  auto parent = [&]() -> Sequence {
    j.add("parent");
    co_await child();
    j.add("parent.end");
  };
  host->StartSequence("P", parent());
  frames(20);
  EXPECT_EQ(j.joined(), "parent child child.end parent.end");

  j.lines.clear();
  host->StartSequence("P", parent());
  host->StartSequence("Q", Waits(0.1f, "Q"));
  host->StopSequence("P");
  frames(20);
  // Q starts after 20 frames and 0.1 s takes 6 more, hence 26. P's child was due in that same
  // frame but writes nothing.
  EXPECT_EQ(j.joined(), "parent child Q.begin Q.end@26") << "stopping P stops its child too";
  EXPECT_EQ(World::current().runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, DeactivationDestructionAndSceneUnloadStopSequences) {
  host->StartSequence("A", Waits(0.1f, "A"));
  host->gameObject().SetActive(false);
  // Activating the object again must not revive what the deactivation stopped.
  host->gameObject().SetActive(true);
  frames(20);
  EXPECT_EQ(j.joined(), "A.begin") << "deactivation stopped it";

  host->StartSequence("B", Waits(0.1f, "B"));
  Destroy(&host->gameObject());
  frames(20);
  EXPECT_EQ(j.joined(), "A.begin B.begin");

  Host* h2 = GameObject::Create("H2")->AddComponent<Host>();
  h2->StartSequence("C", Waits(0.1f, "C"));
  World::current().unloadScene(World::current().activeScene());
  frames(20);
  EXPECT_EQ(j.joined(), "A.begin B.begin C.begin");
  EXPECT_EQ(World::current().runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, DisablingTheBehaviourKeepsItsSequencesAndAFailingStepIsLogged) {
  host->StartSequence("A", Waits(0.1f, "A"));
  host->setEnabled(false);
  frames(10);
  EXPECT_EQ(j.joined(), "A.begin A.end@6");

  auto failing = [&]() -> Sequence {
    // Waiting first makes the exception rise while a frame is stepped, not out of the
    // StartSequence call.
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  host->StartSequence("Fails", failing());
  frames(2);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Host on 'Host': sequence Fails: boom"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

class SequenceOrderTest : public SequenceTest {
 protected:
  // Started in frame 0, each branch comes due in frame 4: three frames make 0.05 s, short of 0.06
  // s, and four make 0.067 s.
  Sequence Tagged(std::string tag, WaitKind kind) {
    switch (kind) {
      case WaitKind::ScaledTime:
        co_await WaitForSeconds{0.06f};
        break;
      case WaitKind::RealTime:
        co_await WaitForSecondsRealtime{0.06f};
        break;
      case WaitKind::Until:
        co_await WaitUntil([] { return Time::frameCount() >= 4; });
        break;
      default:
        for (int i = 0; i < 4; ++i) co_await NextFrame();
    }
    j.add(tag);
  }
};

// Sequences waiting for different things that come due in the same frame
// (the fourth) resume in the order they were started, whatever they waited
// for and however the waits are kept.
TEST_F(SequenceOrderTest, DueTogetherTheyResumeInStartOrder) {
  host->StartSequence("real", Tagged("real", WaitKind::RealTime));
  host->StartSequence("frames", Tagged("frames", WaitKind::NextFrame));
  host->StartSequence("until", Tagged("until", WaitKind::Until));
  host->StartSequence("scaled", Tagged("scaled", WaitKind::ScaledTime));
  frames(3);
  // Still empty after three frames: without this check, tags in the right order could also come
  // from different frames.
  EXPECT_EQ(j.joined(), "");
  frames(1);
  EXPECT_EQ(j.joined(), "real frames until scaled");
}

// Stopping most of many waiting sequences, and their owners going away,
// leaves the others to end on time.
TEST_F(SequenceOrderTest, StoppedAndDestroyedWaitersDoNotDisturbTheRest) {
  std::vector<Host*> hosts;
  for (int i = 0; i < 50; ++i) hosts.push_back(GameObject::Create("H")->AddComponent<Host>());
  // Each host gets 60 sequences, 20 under each of three names, since a name may repeat. Stopping
  // w0 ends all 20 of that name and leaves 40 per host; with 25 hosts destroyed, 25 * 40 and the
  // kept one remain.
  for (int i = 0; i < 3000; ++i)
    hosts[i % 50]->StartSequence("w" + std::to_string(i % 3), Waits(0.5f, "x"));
  host->StartSequence("kept", Waits(0.5f, "kept"));
  j.lines.clear();
  for (Host* h : hosts) h->StopSequence("w0");
  for (int i = 0; i < 25; ++i) World::current().destroyImmediate(&hosts[i]->gameObject());
  frames(1);
  EXPECT_EQ(World::current().runningSequenceCount(), 1u + 25 * 40);
  frames(30);
  EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "kept.end@30"), 1);
  EXPECT_EQ(j.lines.size(), 1u + 25 * 40);
  EXPECT_EQ(World::current().runningSequenceCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
