/*
 * Covers handles that turn empty once their component is destroyed, and lists that check their
 * index. Destruction takes effect as the world steps, so a frame runs before a handle is expected
 * to read empty.
 */
#include <thread>

#include "Fixture.hpp"
#include "engine/core/List.hpp"

namespace engine::testing {
namespace {

class Thing : public Behaviour {
  HOMEDAY_COMPONENT(Thing)
};

class RefTest : public WorldTest {};

TEST_F(RefTest, ReadsEmptyAfterDestroyEvenWhenTheSlotIsReused) {
  GameObject* go = GameObject::Create("Target");
  Ref<Thing> thing(go->AddComponent<Thing>());
  Ref<Behaviour> asBase = thing;
  EXPECT_TRUE(thing);
  EXPECT_EQ(asBase.get(), thing.get());
  Destroy(go);
  frames(1);
  EXPECT_FALSE(thing);
  EXPECT_THROW(thing->enabled(), MissingReference);
  // A new object may take the freed slot; the old handle must not see it.
  for (int i = 0; i < 4; ++i) GameObject::Create("New")->AddComponent<Thing>();
  EXPECT_FALSE(thing);
  // Going through the untyped base must not revive the stale handle either.
  EXPECT_EQ(Ref<Thing>::FromBase(asBase.base()).get(), nullptr);
}

TEST_F(RefTest, CheckedListIndexing) {
  List<int> values{1, 2, 3};
  EXPECT_EQ(values[2], 3);
  EXPECT_THROW(values[3], IndexOutOfRange);
  EXPECT_THROW(values[-1], IndexOutOfRange);
}

TEST_F(RefTest, AHandleResolvedOffTheMainThreadIsCaughtWhereItHappens) {
  const Ref<Thing> thing = GameObject::Create("Thing")->AddComponent<Thing>();
  std::string failure;
  // The exception is caught inside the worker because one leaving a thread's function would
  // terminate the program. The join comes before the text is read, so the two threads never touch
  // it at once.
  std::thread worker([&] {
    try {
      (void)thing.get();
    } catch (const AssertionFailure& e) {
      failure = e.what();
    }
  });
  worker.join();
  EXPECT_NE(failure.find("off the main thread"), std::string::npos) << failure;
  EXPECT_NE(thing.get(), nullptr) << "the main thread still resolves it";
}

}  // namespace
}  // namespace engine::testing
