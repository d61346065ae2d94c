// The road network: finding the way along one-way roads from where the car
// stands, and the wrong-way warning against the road's direction.

#include "KitFixture.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "kits/traffic/RoadGraph.hpp"
#include "kits/traffic/TrafficRoute.hpp"
#include "kits/traffic/WrongWayDetector.hpp"

namespace kits::testing {
namespace {

class RoadTest : public KitTest {
 protected:
  // A one-way road through `points`, laid out as children of the route.
  TrafficRoute& road(const std::string& name, std::vector<Vec3> points, bool loop) {
    GameObject* go = GameObject::Create(name);
    for (const Vec3 p : points) {
      GameObject* marker = GameObject::Create(name + "Waypoint");
      marker->transform().SetParent(&go->transform());
      marker->transform().setPosition(p);
    }
    auto* route = go->AddComponent<TrafficRoute>();
    route->loop = loop;
    return *route;
  }
  // A 80 x 60 m block driven anticlockwise seen from above: east along
  // z = -30, north along x = 40, west along z = 30, south along x = -40.
  void block() { road("Loop", {{-40, 0, -30}, {40, 0, -30}, {40, 0, 30}, {-40, 0, 30}}, true); }
};

float FlatDistance(Vec3 a, Vec3 b) {
  return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z));
}

TEST_F(RoadTest, WayFollowsTheRoadsInTheirDirection) {
  block();
  const RoadGraph roads = RoadGraph::FromScene();
  struct Case {
    const char* what;
    Vec3 from, heading, to;
    std::vector<Vec3> corners;  // the road's corners on the way, in order
  };
  const Case cases[] = {
      {"ahead on the same road", {-30, 0, -30}, {1, 0, 0}, {20, 0, -26}, {}},
      {"just behind: across, rather than round the block",
       {0, 0, -30},
       {1, 0, 0},
       {-6, 0, -26},
       {}},
      {"round the corner", {-30, 0, -30}, {1, 0, 0}, {30, 0, 26}, {{40, 0, -30}, {40, 0, 30}}},
      {"behind: all the way round, never against the road",
       {30, 0, -30},
       {1, 0, 0},
       {-35, 0, -27},
       {{40, 0, -30}, {40, 0, 30}, {-40, 0, 30}, {-40, 0, -30}}},
      {"from a driveway, joining the road ahead",
       {0, 0, -38},
       {0, 0, 1},
       {40, 0, 0},
       {{40, 0, -30}}},
  };
  for (const Case& c : cases) {
    const std::vector<Vec3> way = roads.Plan(c.from, c.heading, c.to);
    ASSERT_FALSE(way.empty()) << c.what;
    EXPECT_EQ(way.back(), c.to) << c.what;
    std::vector<Vec3> corners;
    for (const Vec3 p : way)
      if ((std::abs(p.x) == 40) && (std::abs(p.z) == 30)) corners.push_back(p);
    EXPECT_EQ(corners, c.corners) << c.what;
    // Every point but the last lies on the road.
    for (std::size_t i = 0; i + 1 < way.size(); ++i) {
      const auto on = roads.Nearest(way[i], 0.01f);
      EXPECT_TRUE(on.has_value()) << c.what << ": point " << i << " off the road";
    }
  }
}

TEST_F(RoadTest, JoinedRoadsAreOneNetworkAndNoRoadsMeansStraightThere) {
  EXPECT_EQ(RoadGraph::FromScene().Plan({0, 0, 0}, {0, 0, 1}, {5, 0, 5}),
            std::vector<Vec3>{Vec3(5, 0, 5)});
  // Two straight roads meeting at (50, 0, 0): the way turns from one onto the other.
  road("First", {{0, 0, 0}, {50, 0, 0}}, false);
  road("Second", {{50, 0, 1}, {50, 0, 80}}, false);
  const std::vector<Vec3> way = RoadGraph::FromScene().Plan({5, 0, 0}, {1, 0, 0}, {53, 0, 70});
  ASSERT_GE(way.size(), 3u);
  EXPECT_NEAR(FlatDistance(way[way.size() - 2], {50, 0, 70}), 0, 0.01f)
      << "leaves where it passes closest";
  EXPECT_TRUE(std::find(way.begin(), way.end(), Vec3(50, 0, 0)) != way.end())
      << "turns at the junction";
}

class WrongWayTest : public RoadTest {
 protected:
  WrongWayTest() {
    block();
    car = GameObject::Create("Car");
    car->transform().setPosition({0, 0, -30});
    detector = car->AddComponent<WrongWayDetector>();
    detector->onWrongWay.AddListener([this] { events.push_back("wrong"); });
    detector->onRightWay.AddListener([this] { events.push_back("right"); });
    frames(1);
  }
  // Moves the car by transform, one physics step per frame.
  void drive(Vec3 velocity, float s) {
    for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) {
      car->transform().setPosition(car->transform().position() + velocity * 0.02f);
      engine::World::current().step(0.02);
    }
  }
  GameObject* car;
  WrongWayDetector* detector;
  std::vector<std::string> events;
};

TEST_F(WrongWayTest, WarnsAfterHalfASecondAgainstTheRoadAndClearsWhenTurnedRound) {
  drive({8, 0, 0}, 1);
  EXPECT_TRUE(events.empty()) << "with the road";
  drive({-8, 0, 0}, 0.4f);
  EXPECT_TRUE(events.empty()) << "a short swerve does not count";
  drive({8, 0, 0}, 0.2f);
  drive({-8, 0, 0}, 0.52f);
  EXPECT_EQ(events, std::vector<std::string>{"wrong"});
  EXPECT_TRUE(detector->isWrongWay());
  drive({0, 0, 0}, 2);
  EXPECT_TRUE(detector->isWrongWay()) << "standing still changes nothing";
  drive({8, 0, 0}, 0.6f);
  EXPECT_EQ(events, (std::vector<std::string>{"wrong", "right"}));
}

TEST_F(WrongWayTest, OffTheRoadsIsNeverTheWrongWay) {
  car->transform().setPosition({0, 0, 0});  // the middle of the block
  drive({-8, 0, 0}, 2);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(detector->isWrongWay());
}

}  // namespace
}  // namespace kits::testing
