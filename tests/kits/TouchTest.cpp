// The on-screen controls: joystick deflection, letting go, buttons and the
// look pad, and the joystick walking a figure.

#include "KitFixture.hpp"
#include "engine/input/KeyCode.hpp"
#include "kits/character/ThirdPersonController.hpp"
#include "kits/touch/TouchButton.hpp"
#include "kits/touch/TouchInput.hpp"
#include "kits/touch/TouchJoystick.hpp"
#include "kits/touch/TouchLookPad.hpp"

namespace kits::testing {
namespace {

using engine::InputInjector;

// Puts one joystick on a canvas before each test. The tests inject touches with InputInjector,
// step frames so that the controls can react, and then read the outcome through TouchInput's
// static axes and the knob's position.
class TouchTest : public KitTest {
 protected:
  TouchTest() {
    playerCanvas = &canvas("PlayerCanvas");
    // The joystick's centre is 300 px left of and 200 px below the screen's centre.
    GameObject& area = element(*playerCanvas, "Joystick", joystickAt, {200, 200});
    joystick = area.AddComponent<TouchJoystick>();
    knob = &element(area, "Knob", {0, 0}, {60, 60});
    joystick->handle = knob->GetComponent<engine::RectTransform>();
  }
  // Canvas units are screen pixels here, so the element's offset can be added straight to the
  // screen's centre: at 1280 x 720 that gives (340, 160), with y counted upwards.
  Vec2 centre() const { return screenCentre() + joystickAt; }
  // Reads the shared axes rather than the joystick itself, so keys and other controls that feed
  // the same axis names show up here too.
  static Vec2 axes() {
    return {TouchInput::GetAxis("Horizontal"), TouchInput::GetAxis("Vertical")};
  }

  // Has its value before the constructor's body runs, which already needs it to place the
  // joystick.
  const Vec2 joystickAt{-300, -200};
  GameObject* playerCanvas;
  TouchJoystick* joystick;
  GameObject* knob;
};

// `drag` is in pixels from the joystick's centre, `expected` the axis pair it should give.
struct DragCase {
  Vec2 drag;
  Vec2 expected;
};

TEST_F(TouchTest, JoystickDragSetsTheAxes) {
  // The values amount to drag / 100, cut to length 1. A drag of (-20, 40) gives (-0.2, 0.4); 300
  // px to the right still gives 1; and (100, 100), about 141 px long, keeps its direction and
  // becomes (0.7071, 0.7071).
  const DragCase cases[] = {
      {{50, 0}, {0.5f, 0}},       {{0, -100}, {0, -1}},
      {{300, 0}, {1, 0}},         {{100, 100}, {0.7071f, 0.7071f}},
      {{-20, 40}, {-0.2f, 0.4f}},
  };
  InputInjector::TouchBegin(1, centre());
  frames(1);
  EXPECT_TRUE(joystick->pressed());
  for (const DragCase& c : cases) {
    // The same finger stays down through the whole table. Each position is taken from the centre,
    // not from the case before, so the order of the cases does not matter.
    InputInjector::TouchMove(1, centre() + c.drag);
    frames(1);
    EXPECT_NEAR(axes().x, c.expected.x, 1e-3f) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(axes().y, c.expected.y, 1e-3f) << c.drag.x << "," << c.drag.y;
    // The knob shows the limited deflection, not the finger: in the 300 px case it stops at
    // movementRange. The tolerance is in canvas units.
    EXPECT_NEAR(glm::distance(knob->GetComponent<engine::RectTransform>()->anchoredPosition,
                              c.expected * joystick->movementRange),
                0, 0.1f);
  }
  InputInjector::TouchEnd(1);
  frames(1);
  EXPECT_EQ(axes(), Vec2(0, 0));
  EXPECT_EQ(knob->GetComponent<engine::RectTransform>()->anchoredPosition, Vec2(0, 0));
}

TEST_F(TouchTest, JoystickLetsGoWhenTheGameTakesTheControlsAway) {
  InputInjector::TouchBegin(1, centre());
  InputInjector::TouchMove(1, centre() + Vec2(0, 100));
  frames(2);
  ASSERT_EQ(axes(), Vec2(0, 1));
  // Finger 1 stays down from here until its TouchEnd below, so the axes can fall to zero only
  // because the joystick has dropped it.
  playerCanvas->GetComponent<engine::Canvas>()->setEnabled(false);
  frames(1);
  EXPECT_EQ(axes(), Vec2(0, 0)) << "a disabled canvas lets go of the finger";
  playerCanvas->GetComponent<engine::Canvas>()->setEnabled(true);
  // Would read as 0.8 if the joystick still followed this finger.
  InputInjector::TouchMove(1, centre() + Vec2(0, 80));
  frames(1);
  EXPECT_EQ(axes(), Vec2(0, 0)) << "the same finger is not taken again without a new touch";
  // Now the whole object is hidden, not just its Canvas switched off. Finger 1 is lifted and a new
  // finger 2 is used, so that the refusal cannot come from the rule about the old finger.
  playerCanvas->SetActive(false);
  InputInjector::TouchEnd(1);
  InputInjector::TouchBegin(2, centre());
  frames(2);
  EXPECT_FALSE(joystick->pressed()) << "a hidden joystick takes no touch";
}

TEST_F(TouchTest, TouchesElsewhereOrOnAPanelAboveAreNotTaken) {
  // The area reaches 100 px to either side of its centre, so 150 px lands 50 px outside it.
  InputInjector::TouchBegin(1, centre() + Vec2(150, 0));  // beside the joystick
  frames(1);
  EXPECT_FALSE(joystick->pressed());
  InputInjector::TouchEnd(1);
  GameObject& panel = canvas("PausePanel");
  // The panel is a canvas of its own, drawn above the player's, and its cover spans the full 1280
  // x 720 screen. The finger is right over the joystick but meets the cover first.
  panel.GetComponent<engine::Canvas>()->sortingOrder = 5;
  element(panel, "Cover", {0, 0}, {1280, 720});
  InputInjector::TouchBegin(2, centre());
  InputInjector::TouchMove(2, centre() + Vec2(50, 0));
  frames(2);
  EXPECT_FALSE(joystick->pressed());
  EXPECT_EQ(axes(), Vec2(0, 0));
}

TEST_F(TouchTest, KeysDriveTheAxesWhileNoControlHoldsThem) {
  InputInjector::KeyDown(engine::KeyCode::D);
  // Thirty frames let the axis reach its full value, as the comparison below is exact. The key
  // stays down for the rest of the test.
  seconds(0.5f);
  EXPECT_EQ(axes(), Vec2(1, 0));
  InputInjector::TouchBegin(1, centre());
  // The finger pulls against the held D key, which tells the outcomes apart: the finger alone
  // gives -0.5, while a sum of both would give 0.5.
  InputInjector::TouchMove(1, centre() + Vec2(-50, 0));
  frames(2);
  EXPECT_NEAR(axes().x, -0.5f, 1e-3f) << "the finger wins over the keys";
}

TEST_F(TouchTest, PedalsHoldTheirButtonAndAxisUntilReleased) {
  GameObject& carControls = canvas("CarController");
  auto* gas = element(carControls, "Gas", {500, -250}, {120, 120}).AddComponent<TouchButton>();
  gas->axisName = "Vertical";
  auto* brake =
      element(carControls, "Handbrake", {350, -250}, {120, 120}).AddComponent<TouchButton>();
  brake->buttonName = "Handbrake";
  auto* left = element(carControls, "Left", {-500, -250}, {120, 120}).AddComponent<TouchButton>();
  left->axisName = "Horizontal";
  // The gas pedal leaves axisValue alone and is expected to give 1; the negative value makes this
  // button push its axis the other way.
  left->axisValue = -1;

  InputInjector::TouchBegin(1, screenCentre() + Vec2(500, -250));
  InputInjector::TouchBegin(2, screenCentre() + Vec2(-500, -250));
  frames(1);
  EXPECT_EQ(TouchInput::GetAxis("Vertical"), 1.f);
  EXPECT_EQ(TouchInput::GetAxis("Horizontal"), -1.f);
  EXPECT_FALSE(TouchInput::GetButton("Handbrake"));
  // Finger 1 leaves the gas as finger 3 lands on the handbrake, while finger 2 keeps holding Left.
  // Hiding the canvas further down must therefore release a button and an axis whose fingers are
  // both still on the screen.
  InputInjector::TouchEnd(1);
  InputInjector::TouchBegin(3, screenCentre() + Vec2(350, -250));
  frames(2);
  EXPECT_EQ(TouchInput::GetAxis("Vertical"), 0.f);
  EXPECT_TRUE(TouchInput::GetButton("Handbrake"));
  carControls.SetActive(false);  // the game hides the car controls
  frames(1);
  EXPECT_FALSE(TouchInput::GetButton("Handbrake"));
  EXPECT_EQ(TouchInput::GetAxis("Horizontal"), 0.f);
}

TEST_F(TouchTest, LookPadSetsTheLookAxesFromTheFingersMovement) {
  // Covers x from 0 to 600 right of the screen's centre, clear of the joystick on the left.
  auto* look =
      element(*playerCanvas, "LookArea", {300, 0}, {600, 700}).AddComponent<TouchLookPad>();
  const Vec2 start = screenCentre() + Vec2(300, 0);
  InputInjector::TouchBegin(4, start);
  // The press needs a frame of its own, so that the next move counts as movement from `start`.
  frames(1);
  InputInjector::TouchMove(4, start + Vec2(30, -10));
  frames(1);
  // Unlike the joystick, the pad reports how far the finger moved since the last frame, times the
  // sensitivity. Holding still therefore gives 0, however far the finger is from where it went
  // down.
  EXPECT_NEAR(TouchInput::GetAxis("Mouse X"), 30 * look->sensitivity, 1e-4f);
  EXPECT_NEAR(TouchInput::GetAxis("Mouse Y"), -10 * look->sensitivity, 1e-4f);
  frames(1);
  EXPECT_EQ(TouchInput::GetAxis("Mouse X"), 0.f) << "a resting finger does not turn";
}

// The free part of the screen turns the view: a finger or the mouse that
// goes down where no UI element is. One that goes down on the joystick or a
// button is theirs, and the view stays.
TEST_F(TouchTest, FreeScreenLookPadTakesOnlyDragsThatStartOnEmptyScreen) {
  // Built without element(), so it gets no Image to be touched by; freeScreen makes it take
  // presses from the empty screen instead.
  auto* look = GameObject::Create("LookArea")->AddComponent<TouchLookPad>();
  look->gameObject().transform().SetParent(&playerCanvas->transform(), false);
  look->freeScreen = true;
  element(*playerCanvas, "WashButton", {400, -200}, {160, 80});
  struct Case {
    const char* what;
    Vec2 from;
    bool turns;
  };
  const Case cases[] = {
      {"empty screen", {100, 100}, true},
      {"the joystick", joystickAt, false},
      {"a button", {400, -200}, false},
  };
  // Runs each start point with a finger and with the mouse, both by the same steps: press, one
  // frame, 40 px to the right, one frame, read the axis.
  for (const Case& c : cases)
    for (const bool mouse : {false, true}) {
      const Vec2 at = screenCentre() + c.from;
      if (mouse) {
        InputInjector::PointerMove(at);
        InputInjector::PointerDown(0);
      } else {
        InputInjector::TouchBegin(5, at);
      }
      frames(1);
      if (mouse)
        InputInjector::PointerMove(at + Vec2(40, 0));
      else
        InputInjector::TouchMove(5, at + Vec2(40, 0));
      frames(1);
      const float turn = TouchInput::GetAxis("Mouse X");
      EXPECT_EQ(turn, c.turns ? 40 * look->sensitivity : 0.f)
          << c.what << (mouse ? " with the mouse" : " with a finger");
      if (mouse)
        InputInjector::PointerUp(0);
      else
        InputInjector::TouchEnd(5);
      // Both controls must have let go before the next round, or its press would meet one that is
      // still held.
      frames(2);
      EXPECT_FALSE(look->pressed()) << c.what;
      EXPECT_FALSE(joystick->pressed()) << c.what;
    }
}

TEST_F(TouchTest, JoystickWalksTheFigure) {
  ground();
  GameObject& mother = figure("Mother", {0, 0, 0});
  mother.AddComponent<ThirdPersonController>();
  InputInjector::TouchBegin(1, centre());
  InputInjector::TouchMove(1, centre() + Vec2(100, 0));
  seconds(1);
  // A drag of 100 px is full deflection, so the distance after 60 frames is the walking speed:
  // about 2.5 m/s.
  EXPECT_NEAR(mother.transform().position().x, 2.5f, 0.1f) << "full right for a second";
  EXPECT_NEAR(mother.transform().position().z, 0, 1e-3f);
}

TEST_F(TouchTest, ZeroMovementRangeIsReported) {
  // Scene data sets the range before the component wakes: build it inactive.
  GameObject* holder = GameObject::Create("Holder");
  holder->SetActive(false);
  holder->transform().SetParent(&playerCanvas->transform(), false);
  auto* stick = holder->AddComponent<TouchJoystick>();
  stick->movementRange = 0;
  holder->SetActive(true);
  // One message has to name both the object and the field, so that the faulty scene data can be
  // found from the log alone. The component then switches itself off.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Holder"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("movementRange"), std::string::npos) << errors[0];
  EXPECT_FALSE(stick->enabled());
}

}  // namespace
}  // namespace kits::testing
