/*
 * Tests a signal whose handlers are each tied to an owning component. Emit calls them in the order
 * they were connected; owners that were destroyed, handlers that throw, and connections changed
 * during an emit must not upset the others.
 */
#include <stdexcept>

#include "Fixture.hpp"
#include "engine/core/Signal.hpp"

namespace engine::testing {
namespace {

class Listener : public Behaviour {
  HOMEDAY_COMPONENT(Listener)
};

class SignalTest : public WorldTest {
 protected:
  Listener* make(const char* name) { return GameObject::Create(name)->AddComponent<Listener>(); }
  Signal<int> signal;
};

TEST_F(SignalTest, RaisesToLiveOwnersInOrderAndDropsTheDead) {
  Listener* a = make("A");
  Listener* b = make("B");
  signal.Connect(*a, [&](int v) { j.add("a" + std::to_string(v)); });
  signal.Connect(*b, [&](int v) { j.add("b" + std::to_string(v)); });
  signal.Emit(1);
  Destroy(&a->gameObject());
  frames(1);
  signal.Emit(2);
  EXPECT_EQ(j.joined(), "a1 b1 b2");
  // The dead owner's connection is gone from the list, not merely skipped.
  EXPECT_EQ(signal.ConnectionCount(), 1u);
}

TEST_F(SignalTest, DisconnectingDuringEmitStopsLaterHandlersAndAddsFireNextTime) {
  Listener* a = make("A");
  Listener* b = make("B");
  signal.Connect(*a, [&](int) {
    j.add("a");
    signal.Disconnect(*b);
    // Each run of this handler connects one more. The second emit therefore calls the one added
    // during the first, while the one it adds itself has to wait for a third.
    signal.Connect(*a, [&](int) { j.add("late"); });
  });
  signal.Connect(*b, [&](int) { j.add("b"); });
  signal.Emit(0);
  EXPECT_EQ(j.joined(), "a");
  signal.Emit(0);
  EXPECT_EQ(j.joined(), "a a late");
}

TEST_F(SignalTest, AThrowingHandlerIsLoggedAndTheRestStillRun) {
  Listener* a = make("A");
  signal.Connect(*a, [](int) { throw std::runtime_error("boom"); });
  // Same owner as the throwing handler, so a failure must not cost the owner its other
  // connections.
  signal.Connect(*a, [&](int) { j.add("after"); });
  signal.Emit(0);
  EXPECT_EQ(j.joined(), "after");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
