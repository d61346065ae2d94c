// HUD navigation: markers switched by index and by the props' child path,
// and where a shown marker sits on the screen.

#include "KitFixture.hpp"
#include "engine/core/Errors.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiLayout.hpp"
#include "kits/hud/HUDNavigationCanvas.hpp"
#include "kits/hud/HUDNavigationMarker.hpp"
#include "kits/hud/ScreenClearance.hpp"
#include "kits/touch/TouchButton.hpp"
#include "kits/traffic/TrafficRoute.hpp"

namespace kits::testing {
namespace {

// Sets up a main camera at the origin looking along +z and a canvas with two hidden markers. Tests
// give a marker its target, show it through the navigation canvas, run a frame so that it updates,
// and then read its place on the 1280 x 720 screen.
class HudTest : public KitTest {
 protected:
  HudTest() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    hud = &canvas(HUDNavigationCanvas::kObjectName);
    navigation = hud->AddComponent<HUDNavigationCanvas>();
    // This container must stay the canvas's first child and the markers its children, in this
    // order: both the marker indices and the props' child path depend on it.
    GameObject& markers = element(*hud, "Markers", {0, 0}, {1280, 720});
    for (const char* name : {"SchoolMarker", "HospitalMarker"}) {
      GameObject& marker = element(markers, name, {0, 0}, {40, 40});
      marker.AddComponent<HUDNavigationMarker>();
      marker.SetActive(false);
    }
  }
  HUDNavigationMarker& marker(int i) {
    return *navigation->Marker(i).GetComponent<HUDNavigationMarker>();
  }
  Vec2 markerCentre(int i) { return engine::FrameOf(navigation->Marker(i))->screenRect().center(); }

  GameObject* hud;
  HUDNavigationCanvas* navigation;
};

TEST_F(HudTest, MarkersToggle) {
  ASSERT_EQ(HUDNavigationCanvas::Find(), navigation);
  EXPECT_EQ(navigation->markerCount(), 2);
  // The way the props switch the first marker on: child 0 of child 0 of the canvas found by name.
  GameObject::Find(HUDNavigationCanvas::kObjectName)
      ->transform()
      .GetChild(0)
      .GetChild(0)
      .gameObject()
      .SetActive(true);
  EXPECT_TRUE(navigation->Marker(0).activeInHierarchy());
  navigation->ShowMarker(1);
  EXPECT_TRUE(navigation->Marker(1).activeInHierarchy());
  navigation->HideMarker(0);
  EXPECT_FALSE(navigation->Marker(0).activeInHierarchy());
  EXPECT_TRUE(navigation->Marker(1).activeInHierarchy());
  try {
    // Index 2 is the first one past the end. Without a throw the next line fails the test, and the
    // message has to name the canvas and its marker count.
    navigation->ShowMarker(2);
    ADD_FAILURE() << "marker 2 of 2 was accepted";
  } catch (const engine::IndexOutOfRange& e) {
    EXPECT_NE(std::string(e.what()).find(HUDNavigationCanvas::kObjectName), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("2 markers"), std::string::npos) << e.what();
  }
}

TEST_F(HudTest, ShownMarkerSitsOverItsTargetOrAtTheScreenEdge) {
  struct Case {
    const char* what;
    Vec3 target;
    Vec2 expected;
    bool onScreen;
    float bottomMargin = 40;
  };
  // Targets at y = -2 still expect the middle height, 360, so the marked point lies 2 m above the
  // target's position. Off-screen markers stop 40 pixels inside the edge: 1280 - 40 = 1240. Those
  // behind go to the bottom edge and keep their true side, although dividing by a negative depth
  // would swap it: -30 / -10 is +3, to the right.
  const Case cases[] = {
      {"straight ahead", {0, -2, 10}, {640, 360}, true},
      {"far to the right", {100, -2, 10}, {1240, 360}, false},
      {"far below", {0, -200, 10}, {640, 40}, false},
      {"behind", {0, -2, -10}, {640, 40}, false},
      {"behind, to the left", {-30, -2, -10}, {40, 40}, false},
      {"behind, to the right", {30, -2, -10}, {1240, 40}, false},
      // A banner along the bottom: the marker keeps clear of it there only.
      {"behind, above a banner", {0, -2, -10}, {640, 150}, false, 150},
      {"far to the right, above a banner", {100, -2, 10}, {1240, 360}, false, 150},
  };
  GameObject* place = GameObject::Create("School");
  HUDNavigationMarker& school = marker(0);
  school.target = &place->transform();
  navigation->ShowMarker(0);
  for (const Case& c : cases) {
    place->transform().setPosition(c.target);
    // Set for each row, so a banner's 150 does not carry over into a row that relies on the
    // default of 40.
    school.bottomMargin = c.bottomMargin;
    frames(1);
    EXPECT_NEAR(glm::distance(markerCentre(0), c.expected), 0, 0.5f)
        << c.what << ": at " << markerCentre(0).x << "," << markerCentre(0).y;
    EXPECT_EQ(school.targetOnScreen(), c.onScreen) << c.what;
  }
}

TEST_F(HudTest, DistanceTextShowsWholeMetres) {
  GameObject* place = GameObject::Create("Hospital");
  // Over the ground this is 12.4 m from the camera, and the text shows no fraction.
  place->transform().setPosition({0, -2, 12.4f});
  GameObject& label = element(navigation->Marker(1), "Distance", {0, -30}, {80, 20});
  auto* text = label.AddComponent<engine::Text>();
  marker(1).target = &place->transform();
  marker(1).distanceText = text;
  navigation->ShowMarker(1);
  frames(1);
  EXPECT_EQ(text->text, "12 m");
  // Measured from the car the camera chases, not from the camera behind it.
  GameObject* car = GameObject::Create("Car");
  // The target is now 3 m across and 4 m ahead of the car, 5 m over the ground, while the camera's
  // own distance is unchanged and would still read 12.
  car->transform().setPosition({3, 0, 8.4f});
  marker(1).origin = &car->transform();
  frames(1);
  EXPECT_EQ(text->text, "5 m");
}

}  // namespace
}  // namespace kits::testing

namespace kits::testing {
namespace {

// A drive's marker leads to the first bay still shown and hides its arrow
// once every bay is done.
TEST_F(HudTest, RouteMarkerLeadsToTheFirstShownTarget) {
  GameObject* park = GameObject::Create("Park");
  GameObject* home = GameObject::Create("Home");
  park->transform().setPosition({0, -2, 10});
  home->transform().setPosition({100, -2, 10});
  HUDNavigationMarker& next = marker(0);
  next.targets = {&park->transform(), &home->transform()};
  GameObject& arrow = element(navigation->Marker(0), "Arrow", {0, 0}, {40, 40});
  next.visuals = &arrow;
  navigation->ShowMarker(0);
  struct Step {
    GameObject* done;  // hidden before the frame
    const GameObject* leadsTo;
    bool arrowShown;
  };
  for (const Step s :
       {Step{nullptr, park, true}, Step{park, home, true}, Step{home, nullptr, false}}) {
    if (s.done) s.done->SetActive(false);
    frames(1);
    EXPECT_EQ(next.current(), s.leadsTo ? &s.leadsTo->transform() : nullptr);
    EXPECT_EQ(arrow.activeSelf(), s.arrowShown);
  }
  home->SetActive(true);
  frames(1);
  EXPECT_TRUE(arrow.activeSelf()) << "a bay shown again is led to again";
  EXPECT_NEAR(markerCentre(0).x, 1240, 0.5f);
  // A conversation takes the main camera: the arrow goes until it is back.
  auto* camera = GameObject::Find("Main Camera")->GetComponent<engine::Camera>();
  camera->setEnabled(false);
  frames(1);
  EXPECT_FALSE(arrow.activeSelf());
  camera->setEnabled(true);
  frames(1);
  EXPECT_TRUE(arrow.activeSelf());
}

}  // namespace
}  // namespace kits::testing

namespace kits::testing {
namespace {

using engine::ScreenRect;

// The smallest move off the controls, staying on the screen.
TEST(ScreenClearanceTest, MovesTheMarkerTheLeastOffEveryControl) {
  const ScreenRect screen{{0, 0}, {1280, 720}};
  const ScreenRect gas{{1105, 45}, {1235, 235}}, brake{{935, 95}, {1085, 205}};
  const ScreenRect marker{{1190, 150}, {1250, 240}};  // at the right edge, low
  struct Case {
    const char* what;
    ScreenRect self;
    std::vector<ScreenRect> controls;
    Vec2 shift;
  };
  const Case cases[] = {
      {"clear already", {{600, 300}, {660, 390}}, {gas, brake}, {0, 0}},
      // right and down would leave the screen, left runs into the brake
      {"over the gas pedal: up, the shortest way out", marker, {gas, brake}, {0, 93}},
      // out of the pedal to the left, then up out of the brake
      {"in the corner between two", {{1080, 150}, {1140, 200}}, {gas, brake}, {-43, 63}},
      // 38 to the right is shorter, but off the screen
      {"a move off the screen is not taken",
       {{1250, 650}, {1280, 700}},
       {{{1240, 600}, {1280, 720}}},
       {-48, 0}},
      {"nowhere clear: stays", {{600, 300}, {660, 390}}, {screen}, {0, 0}},
  };
  for (const Case& c : cases) {
    const Vec2 got = ClearShift(c.self, c.controls, screen, 8);
    EXPECT_NEAR(glm::distance(got, c.shift), 0, 1e-3f) << c.what << ": " << got.x << "," << got.y;
  }
}

// A marker pointing past the right edge, where the pedals are, is put above
// them; one that sits clear of every control is left where it points.
TEST_F(HudTest, ShownMarkerKeepsOffTheControls) {
  GameObject& pedals = canvas("CarControls");
  GameObject& gas = element(pedals, "Gas", {590, 0}, {100, 190});  // at the right edge
  gas.AddComponent<TouchButton>();
  GameObject* place = GameObject::Create("Bay");
  HUDNavigationMarker& bay = marker(0);
  bay.target = &place->transform();
  navigation->ShowMarker(0);
  place->transform().setPosition({100, -2, 10});  // far right: the edge, over the pedal
  frames(1);
  const engine::ScreenRect pedal = engine::FrameOf(gas)->screenRect();
  const engine::ScreenRect shown = engine::FrameOf(navigation->Marker(0))->screenRect();
  EXPECT_LE(shown.max.x, pedal.min.x - 8) << "beside the gas pedal, not on it";
  EXPECT_NEAR(shown.center().y, 360, 0.5f) << "at the height it points to";
  gas.SetActive(false);
  frames(1);
  EXPECT_NEAR(markerCentre(0).x, 1240, 0.5f) << "a hidden control is no obstacle";
  place->transform().setPosition({0, -2, 10});
  gas.SetActive(true);
  frames(1);
  EXPECT_NEAR(glm::distance(markerCentre(0), Vec2(640, 360)), 0, 0.5f);
}

}  // namespace
}  // namespace kits::testing

namespace kits::testing {
namespace {

// Following the roads, the marker leads to the next turn of the way (not
// through the block to the target) and counts the metres along the way; a
// turn the car has reached drops off.
TEST_F(HudTest, ARouteMarkerFollowsTheRoadsToTheTarget) {
  GameObject* road = GameObject::Create("Road");
  for (const Vec3 p : {Vec3(0, 0, 0), Vec3(0, 0, 60), Vec3(60, 0, 60)}) {
    GameObject* point = GameObject::Create("RoadWaypoint");
    point->transform().SetParent(&road->transform());
    point->transform().setPosition(p);
  }
  road->AddComponent<TrafficRoute>()->loop = false;
  GameObject* car = GameObject::Create("Car");
  car->transform().setPosition({0, 0, 5});
  GameObject* home = GameObject::Create("Home");
  home->transform().setPosition({60, 0, 62});
  GameObject& label = element(navigation->Marker(0), "Distance", {0, -30}, {80, 20});
  HUDNavigationMarker& way = marker(0);
  way.target = &home->transform();
  way.origin = &car->transform();
  way.distanceText = label.AddComponent<engine::Text>();
  way.followRoads = true;
  navigation->ShowMarker(0);
  frames(1);
  EXPECT_NEAR(glm::distance(way.leadPoint(), Vec3(0, 0, 60)), 0, 0.01f) << "the corner first";
  EXPECT_EQ(way.distanceText->text, "117 m") << "55 m to the corner, 60 along, 2 off the road";
  car->transform().SetPositionAndRotation({4, 0, 60}, engine::Euler(0, 90, 0));
  frames(1);
  EXPECT_GT(way.leadPoint().x, 50) << "past the corner, on to the end of the road";
  way.followRoads = false;
  frames(1);
  EXPECT_EQ(way.leadPoint(), home->transform().position()) << "without roads: straight there";
}

// The town's one-way loop with the park inside it: from the drive the way
// sets off along the road ahead (the long way round, as the roads run), but a
// car that has crossed into the park towards the bay is not sent back to the
// road behind it - it is led straight on to the bay.
TEST_F(HudTest, ARouteMarkerDoesNotTurnACarBackFromTheBayAhead) {
  GameObject* loop = GameObject::Create("Loop");
  for (const Vec3 p : {Vec3(-40, 0, -20), Vec3(-40, 0, -80), Vec3(40, 0, -80), Vec3(40, 0, -20)}) {
    GameObject* point = GameObject::Create("LoopWaypoint");
    point->transform().SetParent(&loop->transform());
    point->transform().setPosition(p);
  }
  loop->AddComponent<TrafficRoute>()->loop = true;
  GameObject* car = GameObject::Create("Car");
  GameObject& label = element(navigation->Marker(0), "Distance", {0, -30}, {80, 20});
  HUDNavigationMarker& way = marker(0);
  way.origin = &car->transform();
  way.distanceText = label.AddComponent<engine::Text>();
  way.followRoads = true;
  navigation->ShowMarker(0);
  const engine::Quat south = engine::Euler(0, 180, 0);
  struct Case {
    const char* where;
    Vec3 car;
    Vec3 lead;
    const char* metres;
  };
  for (const Case& c :
       {Case{"on the drive: onto the road ahead", {0, 0, -7.5f}, {-5, 0, -20}, "142 m"},
        Case{"in the park: straight on", {-2, 0, -30}, {-14, 0, -72}, "44 m"}}) {
    car->transform().SetPositionAndRotation(c.car, south);
    GameObject* bay = GameObject::Create("ParkBay");  // a new target: the way is planned at once
    bay->transform().setPosition({-14, 0, -72});
    way.target = &bay->transform();
    frames(1);
    EXPECT_NEAR(glm::distance(way.leadPoint(), c.lead), 0, 0.01f) << c.where;
    EXPECT_EQ(way.distanceText->text, c.metres) << c.where;
  }
}

}  // namespace
}  // namespace kits::testing
