// Traffic cars: driving round a waypoint loop, stopping behind an obstacle
// and going on once it is gone, and a bad start waypoint.

#include "KitFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "kits/traffic/TrafficCar.hpp"
#include "kits/traffic/TrafficRoute.hpp"

namespace kits::testing {
namespace {

// Provides a square route and a car 4 m long, so the nose is 2 m ahead of the car's position. The
// tests step simulated time and read the car's target, speed and position.
class TrafficTest : public KitTest {
 protected:
  // A 20 m square of markers, children of the route, driven clockwise from above.
  TrafficRoute& squareRoute() {
    GameObject* road = GameObject::Create("Road");
    const Vec3 corners[] = {{0, 0, 20}, {20, 0, 20}, {20, 0, 0}, {0, 0, 0}};
    int n = 0;
    for (const Vec3 corner : corners) {
      GameObject* marker = GameObject::Create("Waypoint" + std::to_string(n++));
      marker->transform().SetParent(&road->transform());
      marker->transform().setPosition(corner);
    }
    // The component is added last, so the four markers are already children of the road in driving
    // order when it is created.
    return *road->AddComponent<TrafficRoute>();
  }
  TrafficCar& trafficCar(TrafficRoute& route, Vec3 at) {
    GameObject& body = box("TrafficCar", at, {1.8f, 1.2f, 4});
    auto* car = body.AddComponent<TrafficCar>();
    // The route is assigned after AddComponent but before the first frame is stepped, so it is in
    // place when the car begins to drive.
    car->route = &route;
    return *car;
  }
};

TEST_F(TrafficTest, FollowsTheWaypointsRoundTheLoop) {
  TrafficRoute& route = squareRoute();
  TrafficCar& car = trafficCar(route, {0, 0, 0});
  std::vector<int> visited;
  for (int i = 0; i < 60 * 25; ++i) {
    frames(1);
    // Only a change of target is noted, so the list holds the order of the waypoints and not one
    // entry per frame.
    if (visited.empty() || visited.back() != car.targetWaypoint())
      visited.push_back(car.targetWaypoint());
    // It keeps to the square's sides (turning shortens the corners a little).
    const Vec3 p = car.transform().position();
    ASSERT_TRUE(p.x > -3 && p.x < 23 && p.z > -3 && p.z < 23) << p.x << "," << p.z;
  }
  // 80 m round at up to 8 m/s: over two laps in 25 s.
  const std::vector<int> lap{0, 1, 2, 3, 0, 1, 2, 3, 0};
  // This guards the next line, which reads nine entries from the start of the list. The car starts
  // on the corner of waypoint 3, so its first target is 0.
  ASSERT_GE(visited.size(), lap.size());
  EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + lap.size()), lap);
  EXPECT_NEAR(car.transform().position().y, 0, 1e-4f) << "on the level it started";
}

TEST_F(TrafficTest, RouteThatDoesNotLoopEndsAtItsLastWaypoint) {
  TrafficRoute& route = squareRoute();
  route.loop = false;
  TrafficCar& car = trafficCar(route, {0, 0, 0});
  seconds(20);
  // A target of -1 means the route is finished. The way is 80 m, about 10 s at 8 m/s, so 20 s
  // leaves time for the corners.
  EXPECT_EQ(car.targetWaypoint(), -1);
  EXPECT_EQ(car.currentSpeed(), 0.f);
}

// An obstacle in the middle of its lane, and cars standing half in it on
// either side (the middle ray passes beside those: it used to ram them).
TEST_F(TrafficTest, StopsBehindAnObstacleAndGoesOnWhenItIsGone) {
  for (const float offset : {0.f, 1.2f, -1.2f}) {
    SCOPED_TRACE("obstacle " + std::to_string(offset) + " m to the side");
    TrafficRoute& route = squareRoute();
    TrafficCar& car = trafficCar(route, {0, 0, 0});
    GameObject& parked = box("PlayerCar", {offset, 0.5f, 12}, {1.8f, 1.2f, 4});
    seconds(5);
    EXPECT_TRUE(car.isBlocked());
    EXPECT_EQ(car.currentSpeed(), 0.f);
    const float nose = car.transform().position().z + 2;
    EXPECT_LT(nose, 10) << "stopped short of the obstacle";
    EXPECT_GT(nose, 10 - car.detectionDistance - 1) << "but not far back";
    engine::Destroy(&parked);
    seconds(2);
    EXPECT_FALSE(car.isBlocked());
    EXPECT_GT(car.currentSpeed(), 4);
    engine::Destroy(&car.gameObject());
    engine::Destroy(&route.gameObject());
    frames(1);
  }
}

TEST_F(TrafficTest, TriggerVolumesDoNotStopTheTraffic) {
  TrafficRoute& route = squareRoute();
  TrafficCar& car = trafficCar(route, {0, 0, 0});
  // As a solid box this would have its near side at z = 9.5, right in the car's way.
  box("target", {0, 0.5f, 10}, {4, 2, 1}).GetComponent<engine::BoxCollider>()->isTrigger = true;
  seconds(3);
  EXPECT_FALSE(car.isBlocked());
  EXPECT_GT(car.transform().position().z, 10);
}

TEST_F(TrafficTest, BadStartWaypointIsReportedAndTheCarStaysParked) {
  TrafficRoute& route = squareRoute();
  GameObject& body = box("TrafficCar7", {0, 0, 0}, {1.8f, 1.2f, 4});
  auto* car = body.AddComponent<TrafficCar>();
  car->route = &route;
  // Four waypoints have the indices 0 to 3, so 4 is the first bad value.
  car->startWaypoint = 4;
  seconds(1);
  // After a whole second there is still one error, so the fault is reported once and not on every
  // frame.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("TrafficCar7"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("startWaypoint 4"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("4 waypoints"), std::string::npos) << errors[0];
  EXPECT_EQ(body.transform().position(), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace kits::testing
