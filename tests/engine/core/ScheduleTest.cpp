/*
 * Exercises named delayed and repeating calls on a component. The tests step whole frames of 1/60
 * s and compare frame numbers or call counts, so each delay translates into an exact frame.
 */
#include "Fixture.hpp"

namespace engine::testing {
namespace {

class Host : public Behaviour {
  HOMEDAY_COMPONENT(Host)
};

class ScheduleTest : public WorldTest {
 protected:
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
};

TEST_F(ScheduleTest, OnceAndRepeatingInScaledTimeWhileInactive) {
  std::vector<long long> once, repeat;
  host->Schedule("Once", 0.5f, [&] { once.push_back(Time::frameCount()); });
  host->ScheduleRepeating("Rep", 0.1f, 0.25f, [&] { repeat.push_back(Time::frameCount()); });
  host->gameObject().SetActive(false);  // scheduled calls keep going
  frames(60);
  EXPECT_EQ(once, (std::vector<long long>{30}));
  // 0.1 s is 6 frames and 0.25 s is 15, giving 6, 21, 36 and 51; the next call, at 66, lies beyond
  // the 60 frames run.
  EXPECT_EQ(repeat, (std::vector<long long>{6, 21, 36, 51}));
}

TEST_F(ScheduleTest, TimeScaleZeroHoldsThemAndCancelByNameOrAll) {
  int a = 0, b = 0;
  host->ScheduleRepeating("A", 0.f, 0.1f, [&] { ++a; });
  host->ScheduleRepeating("B", 0.f, 0.1f, [&] { ++b; });
  Time::setTimeScale(0.f);
  frames(30);
  EXPECT_EQ(a, 1) << "due at once; then time stands still";
  Time::setTimeScale(1.f);
  host->CancelScheduled("A");
  frames(30);
  EXPECT_EQ(a, 1);
  // 30 frames are 0.5 s, room for five periods of 0.1 s.
  EXPECT_GE(b, 5);
  host->CancelAllScheduled();
  const int bBefore = b;
  frames(30);
  EXPECT_EQ(b, bBefore);
  EXPECT_FALSE(host->IsScheduled("B"));
}

TEST_F(ScheduleTest, DestroyingTheComponentEndsItsCalls) {
  int calls = 0;
  host->ScheduleRepeating("R", 0.f, 0.f, [&] { ++calls; });  // every frame
  frames(10);
  const int before = calls;
  Destroy(host);
  frames(1);
  frames(30);
  // Destroy only marks the component, so the frame that carries it out still makes one call.
  EXPECT_EQ(calls, before + 1) << "the destroy frame still runs, then nothing";
}

}  // namespace
}  // namespace engine::testing
