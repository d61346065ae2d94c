// Input as components read it: state changes only at a frame's input phase,
// "down" and "up" last one frame, touches and mouse stand in for each other,
// and the key axes are smoothed.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Errors.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/input/Screen.hpp"

namespace engine {
namespace {

// Gives each test a fresh world, because the input calls are static and read the current world's
// state. Injected events are queued until a frame is stepped, so tests inject, step and then read.
// Errors logged meanwhile are collected for the tests to count.
class InputTest : public ::testing::Test {
 protected:
  InputTest() {
    World::Reset();
    Log::SetConsole(Log::ConsoleFormat::Off);
  }
  ~InputTest() override { World::Reset(); }
  void frame() { World::current().step(1.0 / 60); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Declared before the sink that appends to it: members are destroyed in reverse order, so the
  // list outlives its writer.
  std::vector<std::string> errors;
  ScopedLogSink sink{[this](LogLevel l, const std::string& m) {
    if (l == LogLevel::Error) errors.push_back(m);
  }};
};

// The three answers for one key in one frame. A press reads held and down, a kept key held alone,
// and a release up alone.
struct KeyFrames {
  bool held, down, up;
};
KeyFrames Read(KeyCode k) {
  return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)};
}
// Same reading through the key's name, so that name lookup can be compared with the key code.
KeyFrames ReadNamed(const char* n) {
  return {Input::GetKey(n), Input::GetKeyDown(n), Input::GetKeyUp(n)};
}
void ExpectFrame(KeyFrames got, KeyFrames want, const std::string& where) {
  EXPECT_EQ(got.held, want.held) << where << " held";
  EXPECT_EQ(got.down, want.down) << where << " down";
  EXPECT_EQ(got.up, want.up) << where << " up";
}

// Typed text reaches a text field as one string per frame, in typing order,
// next to the keys that were pressed with it.
TEST_F(InputTest, TypedTextLastsOneFrameInOrder) {
  InputInjector::TypeText("Mi");
  InputInjector::KeyDown(KeyCode::Backspace);
  // The carriage return is dropped from the text, and the Backspace pressed in between neither
  // splits nor edits the string.
  InputInjector::TypeText("lo\r");
  EXPECT_EQ(Input::inputString(), "");
  frame();
  EXPECT_EQ(Input::inputString(), "Milo");
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
  frame();
  EXPECT_EQ(Input::inputString(), "");
  InputInjector::TypeText("\n\t");  // nothing printable: nothing queued
  EXPECT_EQ(InputInjector::pendingCount(), 0);
}

TEST_F(InputTest, KeyDownAndUpLastExactlyOneFrame) {
  InputInjector::KeyDown(KeyCode::Space);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "queued events wait for the next frame";
  EXPECT_EQ(InputInjector::pendingCount(), 1);
  frame();
  ExpectFrame(Read(KeyCode::Space), {true, true, false}, "press frame");
  ExpectFrame(ReadNamed("space"), {true, true, false}, "press frame by name");
  frame();
  ExpectFrame(Read(KeyCode::Space), {true, false, false}, "held frame");
  // A release by name ends a press that was made by key code.
  InputInjector::KeyUp("space");
  frame();
  ExpectFrame(Read(KeyCode::Space), {false, false, true}, "release frame");
  frame();
  ExpectFrame(Read(KeyCode::Space), {false, false, false}, "after release");
  EXPECT_TRUE(errors.empty());
}

TEST_F(InputTest, PressAndReleaseQueuedTogetherAreSeenOnTwoFrames) {
  // Applied in one frame, the press and release would cancel out and no reader would see the key.
  // The release is held back a frame, and events behind it stay queued so that their order is
  // kept.
  InputInjector::KeyDown(KeyCode::A);
  InputInjector::KeyUp(KeyCode::A);
  InputInjector::KeyDown(KeyCode::B);  // queued after the release: waits with it
  frame();
  ExpectFrame(Read(KeyCode::A), {true, true, false}, "frame 1 a");
  EXPECT_FALSE(Input::GetKey(KeyCode::B));
  frame();
  ExpectFrame(Read(KeyCode::A), {false, false, true}, "frame 2 a");
  ExpectFrame(Read(KeyCode::B), {true, true, false}, "frame 2 b");
  EXPECT_EQ(InputInjector::pendingCount(), 0);
}

// A move that follows a press in the queue is put off to the next frame, so the press is seen at
// its own position. The touch begins at (10, 10) in frame 1. Frame 2 applies the finger's move,
// then the pointer's move to (5, 5) and its press; frame 3 applies the last move.
TEST_F(InputTest, APressLandsWhereThePointerWentDown) {
  InputInjector::TouchBegin(2, {10, 10});
  InputInjector::TouchMove(2, {50, 10});
  InputInjector::PointerMove({5, 5});
  InputInjector::PointerDown(1);
  InputInjector::PointerMove({80, 80});
  frame();
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(10, 10));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::mousePosition(), Vec3(10, 10, 0)) << "the first finger moves the mouse";
  frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(50, 10));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // The finger's move to (50, 10) comes earlier in the same frame, so the pointer's later move
  // decides where the mouse is.
  EXPECT_EQ(Input::mousePosition(), Vec3(5, 5, 0));
  frame();
  EXPECT_EQ(Input::mousePosition(), Vec3(80, 80, 0));
}

TEST_F(InputTest, UnknownKeyNamesAreErrorsNotKeys) {
  EXPECT_FALSE(InputInjector::KeyDown("hyper"));
  frame();
  EXPECT_FALSE(Input::GetKey("hyper"));
  EXPECT_FALSE(Input::anyKey());
  // One error comes from the injecting call and one from the read.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("hyper"), std::string::npos);
}

TEST_F(InputTest, MouseButtonsAndPosition) {
  InputInjector::PointerMove({100, 50});
  InputInjector::PointerDown(1);
  frame();
  EXPECT_EQ(Input::mousePosition(), Vec3(100, 50, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // Mouse buttons can be read as key codes too.
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(7));
  EXPECT_TRUE(Input::anyKeyDown());
  InputInjector::PointerUp(1);
  frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
  // Reading button 7 above was quietly false, whereas injecting a press of button 3 logs the
  // single error counted here.
  InputInjector::PointerDown(3);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(InputTest, TouchPhasesAndDeltas) {
  InputInjector::TouchBegin(4, {10, 10});
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Touches are fetched by index, while the finger keeps the id it was injected with.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
  // With no new event, the touch goes from began to stationary.
  frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  InputInjector::TouchMove(4, {30, 5});
  frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The delta is (30 - 10, 5 - 10), measured from the previous frame's position.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, -5));
  InputInjector::TouchEnd(4);
  frame();
  // A lifted finger stays listed for one frame at its last position, so readers can see it end. A
  // frame later the list is empty and index 0 is out of range.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(30, 5));
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), IndexOutOfRange);
}

TEST_F(InputTest, FirstFingerActsAsPrimaryMouseButton) {
  InputInjector::TouchBegin(0, {200, 100});
  InputInjector::TouchBegin(1, {900, 600});  // a second finger is not the mouse
  frame();
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vec3(200, 100, 0));
  // Queued ahead of the first finger's move, yet it must not affect the mouse position or the
  // axis.
  InputInjector::TouchMove(1, {950, 600});
  InputInjector::TouchMove(0, {210, 100});
  frame();
  EXPECT_EQ(Input::mousePosition(), Vec3(210, 100, 0));
  // The first finger moved 10 units to the right, and the axis reports a tenth of that.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.f);
  InputInjector::TouchEnd(1);
  frame();
  EXPECT_TRUE(Input::GetMouseButton(0)) << "only the first finger's lift releases the mouse";
  InputInjector::TouchEnd(0);
  frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, MouseReadsAsTouchZeroWhenNoFingerIsDown) {
  InputInjector::PointerMove({40, 40});
  frame();
  EXPECT_EQ(Input::touchCount(), 0) << "a hovering mouse is no touch";
  InputInjector::PointerDown(0);
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  InputInjector::PointerMove({60, 45});
  frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Mouse movement becomes a touch delta: (60 - 40, 45 - 40).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20, 5));
  InputInjector::PointerUp(0);
  frame();
  // As with a real finger, the release frame still lists the touch, now as ended.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchEventsForFingersNotDownAreIgnored) {
  InputInjector::TouchMove(3, {1, 1});
  InputInjector::TouchEnd(3);
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

// Keys held together and the raw axis values they must give. Opposite directions cancel, even when
// one is a letter and the other an arrow key.
struct RawCase {
  std::vector<KeyCode> held;
  float horizontal, vertical;
};

TEST_F(InputTest, RawKeyAxes) {
  const RawCase cases[] = {
      {{}, 0, 0},
      {{KeyCode::A}, -1, 0},
      {{KeyCode::D}, 1, 0},
      {{KeyCode::LeftArrow}, -1, 0},
      {{KeyCode::RightArrow, KeyCode::UpArrow}, 1, 1},
      {{KeyCode::A, KeyCode::D}, 0, 0},
      {{KeyCode::S}, 0, -1},
      {{KeyCode::W, KeyCode::DownArrow}, 0, 0},
  };
  for (const RawCase& c : cases) {
    // Each case releases its keys and steps a frame at the end, so the next one starts with
    // nothing held.
    for (KeyCode k : c.held) InputInjector::KeyDown(k);
    frame();
    // The pointer difference is the index of the case in the table.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal) << "case " << &c - cases;
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << "case " << &c - cases;
    for (KeyCode k : c.held) InputInjector::KeyUp(k);
    frame();
  }
}

TEST_F(InputTest, SmoothedAxisRisesFallsAndSnapsWhenTurning) {
  InputInjector::KeyDown(KeyCode::D);
  // Each frame adds 3/60 = 0.05, so ten frames reach 0.5.
  frames(10);  // 10/60 s at 3 per second
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
  // Without a cap, 40 frames would add up to 2; the axis stops at 1.
  frames(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
  InputInjector::KeyUp(KeyCode::D);
  // The fall has the same rate: five frames take off 0.25.
  frames(5);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.75f, 1e-4f);
  InputInjector::KeyDown(KeyCode::A);
  // The 0.75 left over is discarded rather than worked off, so one frame gives -0.05 and not 0.7.
  frame();  // turning round starts again from 0
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.f);
}

TEST_F(InputTest, UnknownAxisIsAnErrorAndReadsZero) {
  EXPECT_EQ(Input::GetAxis("Jump"), 0.f);
  // Axis names are case-sensitive, so the lower-case spelling counts as unknown.
  EXPECT_EQ(Input::GetAxisRaw("horizontal"), 0.f);
  EXPECT_EQ(errors.size(), 2u);
}

TEST_F(InputTest, InputStateBelongsToTheWorld) {
  InputInjector::KeyDown(KeyCode::Space);
  frame();
  World::Reset();
  // The key was never released. Stepping the new world shows that neither the held state nor any
  // leftover event carries over.
  frame();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

// A size with a zero or negative side is refused as a whole, so the valid side of the pair isn't
// taken either.
TEST(ScreenTest, RefusesEmptySizes) {
  Screen::SetSize(800, 600);
  Screen::SetSize(0, 600);
  Screen::SetSize(800, -1);
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
  // The size is static and no world reset happens here, so the defaults are put back for tests
  // that run later.
  Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace engine
