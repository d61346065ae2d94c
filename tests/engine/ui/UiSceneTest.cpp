// The menu fixture scene: buttons bound to operations by name, hit testing
// across elements and canvases, hold buttons and real pointer routing.

#include "UiFixture.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"

namespace engine::testing {
namespace {

class MenuSceneTest : public UiTest {
 protected:
  // The base constructor has already registered the components and set the assets folder, both of
  // which loading the scene depends on. The probe sits on the object "Menu" and records what the
  // bound controls call.
  MenuSceneTest() {
    SceneManager::get().LoadSceneNow("Menu");
    probe = GameObject::Find("Menu")->GetComponent<MenuProbe>();
  }
  GameObject& find(const char* name) {
    GameObject* go = GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    return *go;
  }
  // Click aims at the object but still goes through hit testing. The returned Press tells what was
  // hit, who received it and whether the target was reached.
  EventSystem::Press click(const char* name) { return EventSystem::get().Click(find(name)); }
  // Objects below `root` by path, active or not.
  GameObject& below(const char* root, const char* path) {
    Transform* t = find(root).transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  // Gives screen pixels, as the injected pointer positions need. The object must be on a canvas,
  // because the rectangle is dereferenced without a test.
  Vec2 centre(const char* name) {
    return find(name).GetComponent<RectTransform>()->screenRect()->center();
  }
  MenuProbe* probe = nullptr;
};

TEST_F(MenuSceneTest, ClickCallsTheBoundOperationWithItsArguments) {
  const auto press = click("PlayBtn");
  // Each button in the scene passes its own number to Play, which tells which one fired: 2
  // PlayBtn, 3 BehindBtn, 5 HiddenBtn, 7 UnderBtn, 99 LockedBtn.
  EXPECT_EQ(probe->plays, std::vector<int>{2});
  EXPECT_TRUE(press.reached);
  // The label on the button is hit and hands the press to the button.
  EXPECT_EQ(press.hit, &find("Label"));
  EXPECT_EQ(press.receiver, &find("PlayBtn"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(MenuSceneTest, NonInteractableButtonSwallowsTheClick) {
  const auto press = click("LockedBtn");
  // Reached means the press arrived at the button, not that its operation ran. A locked button
  // still takes the press, so nothing below it gets one.
  EXPECT_TRUE(press.reached);
  EXPECT_TRUE(probe->plays.empty()) << "neither the locked button nor the one under it fires";
  find("LockedBtn").GetComponent<Button>()->interactable = true;
  click("LockedBtn");
  EXPECT_EQ(probe->plays, std::vector<int>{99});
}

TEST_F(MenuSceneTest, ACoveredElementIsNotReached) {
  // UnderBtn lies exactly below LockedBtn, a later sibling.
  const auto press = click("UnderBtn");
  EXPECT_FALSE(press.reached);
  EXPECT_EQ(press.hit, &find("LockedBtn"));
  EXPECT_TRUE(probe->plays.empty());
  ASSERT_FALSE(warnings.empty());
  // The warning names the object in the way, so a click that fails in a test can be traced to what
  // covers the target.
  EXPECT_NE(warnings.back().find("LockedBtn"), std::string::npos);

  // Deactivating the cover takes effect on hit testing at once, with no frame in between.
  find("LockedBtn").SetActive(false);
  EXPECT_TRUE(click("UnderBtn").reached);
  EXPECT_EQ(probe->plays, std::vector<int>{7});
}

TEST_F(MenuSceneTest, InactiveObjectsAndDisabledImagesAreNotHit) {
  // Hidden (inactive) holds a button over PlayBtn.
  GameObject& hidden = below("Main", "Hidden");
  // Fetched by path below the active Main canvas, because its parent is still inactive here.
  GameObject* hiddenBtn = &below("Main", "Hidden/HiddenBtn");
  EXPECT_FALSE(EventSystem::get().Click(*hiddenBtn).reached);
  click("PlayBtn");
  EXPECT_EQ(probe->plays, std::vector<int>{2});

  hidden.SetActive(true);
  click("PlayBtn");
  EXPECT_EQ(probe->plays, (std::vector<int>{2, 5})) << "the shown panel now covers PlayBtn";

  hiddenBtn->GetComponent<Image>()->setEnabled(false);
  EXPECT_EQ(EventSystem::get().RaycastTarget(centre("PlayBtn")), &hidden)
      << "a disabled image is not hit; the panel's own image is";
}

TEST_F(MenuSceneTest, CanvasesStackBySortingOrderNotSceneOrder) {
  // Scene order: Main (0), Popups (5), Behind (-1). BehindBtn lies under
  // Popup and under Main's full-screen background.
  EXPECT_EQ(click("BehindBtn").hit, &find("Popup"));
  find("Popups").SetActive(false);
  EXPECT_EQ(click("BehindBtn").hit, &find("Background"));
  EXPECT_TRUE(probe->plays.empty());
  // Disabling the Canvas component is enough to take its elements out of hit testing; the objects
  // stay active.
  find("Main").GetComponent<Canvas>()->setEnabled(false);
  EXPECT_TRUE(click("BehindBtn").reached);
  EXPECT_EQ(probe->plays, std::vector<int>{3}) << "a button without a graphic is its own target";
}

TEST_F(MenuSceneTest, HoldButtonGetsDownAndUpAcrossFrames) {
  EventSystem::get().PointerDown(find("HoldBtn"));
  // A direct PointerDown calls the binding immediately. The two frames that follow must not repeat
  // it while the button is held.
  EXPECT_EQ(probe->holds, std::vector<bool>{true});
  frame();
  frame();
  EXPECT_EQ(probe->holds, std::vector<bool>{true});
  EventSystem::get().PointerUp(find("HoldBtn"));
  EXPECT_EQ(probe->holds, (std::vector<bool>{true, false}));
}

TEST_F(MenuSceneTest, TouchesAreRoutedAtTheInputPhase) {
  InputInjector::TouchBegin(0, centre("PlayBtn"));
  // Injected touches wait for the next frame, unlike the direct EventSystem calls, so nothing may
  // have happened yet.
  EXPECT_TRUE(probe->plays.empty());
  frame();
  EXPECT_TRUE(find("PlayBtn").GetComponent<Button>()->pressed());
  EXPECT_TRUE(probe->plays.empty()) << "a click needs the release";
  InputInjector::TouchEnd(0);
  frame();
  EXPECT_EQ(probe->plays, std::vector<int>{2});
  EXPECT_FALSE(find("PlayBtn").GetComponent<Button>()->pressed());
}

TEST_F(MenuSceneTest, ReleasingElsewhereIsNoClickButStillLetsGo) {
  // A finger slides off the hold button: up still reaches it, no click anywhere.
  InputInjector::TouchBegin(1, centre("HoldBtn"));
  InputInjector::TouchMove(1, centre("PlayBtn"));
  frame();
  InputInjector::TouchEnd(1);
  frame();
  // Both touch events before the first frame are handled in that frame. The press belongs to
  // HoldBtn, where it began, so HoldBtn gets the release and PlayBtn gets no click from a finger
  // that merely ended there.
  EXPECT_EQ(probe->holds, (std::vector<bool>{true, false}));
  EXPECT_TRUE(probe->plays.empty());

  // The mouse presses on PlayBtn and lets go over the background.
  InputInjector::PointerMove(centre("PlayBtn"));
  InputInjector::PointerDown(0);
  frame();
  // (5, 5) is in the corner of the screen, away from PlayBtn. Press and release must land on the
  // same button to count as a click.
  InputInjector::PointerMove({5, 5});
  InputInjector::PointerUp(0);
  frame();
  EXPECT_TRUE(probe->plays.empty());
}

TEST_F(MenuSceneTest, SliderFromTheSceneIsClampedToItsRangeAndSilent) {
  auto* slider = find("Sound").GetComponent<Slider>();
  // A value set before the range would be clamped to whatever limits the slider had until then,
  // and 4 could be lost.
  EXPECT_FLOAT_EQ(slider->value, 4.f) << "the scene's range applies before its value";
  EXPECT_EQ(probe->changes, 0) << "loading does not notify";
  auto* fill = find("Main")
                   .transform()
                   .Find("Sound/FillArea/Fill")
                   ->gameObject()
                   .GetComponent<RectTransform>();
  // The range is 0 to 10, so a value of 4 puts the right anchor at 0.4 of the fill area: 550 + 72
  // = 622 pixels.
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.4f);
  EXPECT_FLOAT_EQ(fill->screenRect()->max.x, 550 + 0.4f * 180);
}

TEST_F(MenuSceneTest, DraggingTheSliderMovesItsValue) {
  auto* slider = find("Sound").GetComponent<Slider>();
  // The fill area runs from x 550 to 730.
  InputInjector::TouchBegin(0, {730, 160});
  frame();
  EXPECT_FLOAT_EQ(slider->value, 10.f);
  // 26% of the way along is 2.6 on the 0 to 10 range, which rounds to 3.
  InputInjector::TouchMove(0, {550 + 0.26f * 180, 160});
  frame();
  EXPECT_FLOAT_EQ(slider->value, 3.f) << "whole numbers";
  // The drag stays with the slider when the finger leaves it, and the value stops at the low end.
  InputInjector::TouchMove(0, {0, 0});  // far off to the left
  frame();
  InputInjector::TouchEnd(0);
  frame();
  EXPECT_FLOAT_EQ(slider->value, 0.f);
  // One notification per changed value: 4 to 10, 10 to 3, 3 to 0. Lifting the finger adds none.
  EXPECT_EQ(probe->changes, 3);

  slider->interactable = false;
  InputInjector::TouchBegin(0, {730, 160});
  frame();
  EXPECT_FLOAT_EQ(slider->value, 0.f);
}

// A two-state switch flips on every press, on either half, and a drag does not move it on.
TEST_F(MenuSceneTest, ASwitchFlipsWhereverItIsPressed) {
  auto* slider = find("Sound").GetComponent<Slider>();
  slider->toggle = true;
  slider->value = 10.f;
  const int before = probe->changes;
  float expected = 10.f;
  for (float x : {730.f, 550.f, 640.f, 720.f}) {  // right end, left end, middle, right again
    expected = expected == 10.f ? 0.f : 10.f;
    InputInjector::TouchBegin(0, {x, 160});
    frame();
    EXPECT_FLOAT_EQ(slider->value, expected) << "pressed at x " << x;
    InputInjector::TouchMove(0, {1100 - x, 160});
    frame();
    EXPECT_FLOAT_EQ(slider->value, expected) << "dragged from x " << x;
    InputInjector::TouchEnd(0);
    frame();
  }
  EXPECT_EQ(probe->changes, before + 4);
}

}  // namespace
}  // namespace engine::testing
