#include <functional>

#include "PhysicsFixture.hpp"

namespace engine::testing {
namespace {

class RaycastTest : public PhysicsTest {
 protected:
  // Sixty turned boxes and spheres scattered round the origin, stepped in;
  // with `someTriggers` every other sphere is a trigger.
  void scatterField(bool someTriggers) {
    for (int i = 0; i < 60; ++i) {
      const float x = float((i * 37) % 23) - 11, z = float((i * 53) % 19) - 9;
      GameObject* go = object("Thing" + std::to_string(i), {x, float(i % 3) - 1, z});
      go->transform().setRotation(Euler({0, float(i * 29 % 90), float(i * 13 % 40)}));
      if (i % 4 == 0)
        collider(go, someTriggers && i % 8 == 0)->radius = 0.4f;
      else
        collider<BoxCollider>(go)->size = {0.3f + (i % 5) * 0.4f, 0.5f + (i % 3),
                                           0.2f + (i % 7) * 0.3f};
    }
    steps(1);
  }

  // Five parallel rays' origins across the field, `spread` apart from the middle one.
  static std::vector<Vec3> rowOfOrigins(Vec3 spread) {
    std::vector<Vec3> origins;
    for (int k = 0; k < 5; ++k)
      origins.push_back(Vec3{-12 + k * 0.7f, 0.2f * k, -10 + k} + spread * float(k - 2));
    return origins;
  }
};

// Ways across the field, and spreads from rays side by side to rays far apart.
constexpr Vec3 kFieldDirections[] = {
    {1, 0, 0.3f}, {-0.4f, -0.1f, 1}, {0.7f, 0.05f, -0.7f}, {0, -1, 0.01f}};
constexpr Vec3 kFieldSpreads[] = {{0.2f, 0.1f, 0}, {0.5f, 0.3f, 0.4f}, {6, 2, -5}};

// The expected point, normal and distance are compared only when hits is true, so the missing rays
// leave them empty.
struct RayCase {
  const char* label;
  Vec3 origin, direction;
  float maxDistance;
  bool hits;
  Vec3 point, normal;
  float distance;
};

class RayTableTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

// A 2 m box at the origin and a sphere of radius 1 scaled by 2 at (0, 0, 6).
TEST_P(RayTableTest, HitPointNormalAndDistance) {
  collider<BoxCollider>(object("Box", {0, 0, 0}))->size = {2, 2, 2};
  GameObject* ball = object("Ball", {0, 0, 6});
  // The scale is uneven on purpose: a sphere collider stays a sphere and takes the largest factor,
  // so its radius is 2 along z too. The ray from z = 12 then meets it at z = 8, after 4 m; with
  // the z factor of 1 it would be 5 m.
  ball->transform().setLocalScale({2, 1, 1});
  collider(ball)->radius = 1;
  const RayCase& c = GetParam();
  RaycastHit hit;
  ASSERT_EQ(Physics::Raycast(c.origin, c.direction, hit, c.maxDistance), c.hits);
  if (!c.hits) return;
  EXPECT_NEAR(glm::distance(hit.point, c.point), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, 1e-3f);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
}

constexpr float kInf = Physics::kInfinity;
// Distances are in metres whatever the direction's length: from y = 7 to the face at y = 1 is 6,
// though the direction is 10 long. TooShort ends at 3.9, just before the face at 4, and a zero
// direction counts as a miss.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayTableTest,
    ::testing::Values(
        RayCase{"BoxFace", {-5, 0, 0}, {1, 0, 0}, kInf, true, {-1, 0, 0}, {-1, 0, 0}, 4},
        RayCase{
            "UnnormalisedDirection", {0, 7, 0}, {0, -10, 0}, kInf, true, {0, 1, 0}, {0, 1, 0}, 6},
        RayCase{"ScaledSphere", {0, 0, 12}, {0, 0, -1}, kInf, true, {0, 0, 8}, {0, 0, 1}, 4},
        RayCase{"PointingAway", {-5, 0, 0}, {-1, 0, 0}, kInf, false, {}, {}, 0},
        RayCase{"TooShort", {-5, 0, 0}, {1, 0, 0}, 3.9f, false, {}, {}, 0},
        RayCase{"ZeroDirection", {-5, 0, 0}, {0, 0, 0}, kInf, false, {}, {}, 0}),
    [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(RaycastTest, NearestOfSeveralAndAllInOrder) {
  // Created out of order, so the sorted result cannot come from creation order.
  for (float x : {9.f, 3.f, 6.f})
    collider<BoxCollider>(object("Box" + std::to_string(int(x)), {x, 0, 0}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "Box3");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  std::vector<std::string> names;
  for (const RaycastHit& h : Physics::RaycastAll({0, 0, 0}, {1, 0, 0}))
    names.push_back(h.collider->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Box3", "Box6", "Box9"}));
}

// A thick ray: the nearest hit of parallel rays, which sees a wall moved since
// the last step; none hitting is a miss.
TEST_F(RaycastTest, ParallelRaysGiveTheNearestHitOfAny) {
  collider<BoxCollider>(object("Far", {9, 0, 0}));
  GameObject* near = object("Near", {3, 2, 0});
  collider<BoxCollider>(near);
  steps(1);
  // No step follows, so the query itself has to pick up the move. The near face goes from x = 2.5
  // to 4.5.
  near->transform().setPosition({5, 2, 0});
  const Vec3 origins[] = {{0, 0, 0}, {0, 2, 0}, {0, -2, 0}};
  RaycastHit hit;
  // The ray at y = 0 meets Far after 8.5 m, the one at y = 2 meets Near after 4.5 m and the third
  // meets nothing; the shortest wins although it is not the first in the array.
  ASSERT_TRUE(Physics::RaycastParallel(origins, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "Near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_FALSE(Physics::RaycastParallel(origins, {-1, 0, 0}, hit));
  EXPECT_FALSE(Physics::RaycastParallel(origins, {1, 0, 0}, hit, 4.f));
}

// Parallel rays share one walk of the broadphase: each must still meet every
// collider it would meet alone. Bundles near and far apart, short and
// unbounded, across a field of turned boxes and spheres.
TEST_F(RaycastTest, ParallelRaysMeetWhatEachRayAloneMeets) {
  scatterField(false);
  for (const Vec3 direction : kFieldDirections)
    for (const Vec3 spread : kFieldSpreads)
      for (const float length : {6.f, 40.f, Physics::kInfinity}) {
        const std::vector<Vec3> origins = rowOfOrigins(spread);
        RaycastHit together, alone, nearest;
        const bool hit = Physics::RaycastParallel(origins, direction, together, length);
        bool any = false;
        for (const Vec3 origin : origins)
          if (Physics::Raycast(origin, direction, alone, length) &&
              (!any || alone.distance < nearest.distance)) {
            nearest = alone;
            any = true;
          }
        ASSERT_EQ(hit, any);
        if (!hit) continue;
        EXPECT_EQ(together.collider, nearest.collider);
        EXPECT_EQ(together.distance, nearest.distance);
        EXPECT_EQ(together.normal, nearest.normal);
      }
}

// Bundled rays, each shorter than the last as a camera's clearance rays are,
// give exactly the hits each ray cast alone gives, across the same field.
TEST_F(RaycastTest, BundledRaysHitWhatEachRayAloneHits) {
  scatterField(true);
  std::vector<RaycastHit> bundled, alone;
  for (const Vec3 direction : kFieldDirections)
    for (const Vec3 spread : kFieldSpreads)
      for (const bool triggers : {true, false}) {
        const std::vector<Vec3> origins = rowOfOrigins(spread);
        Physics::BeginRayBundle(origins, direction, 40, triggers);
        for (int k = 0; k < 5; ++k) {
          const float length = 40 - 7.3f * float(k);
          Physics::RaycastAllBundled(static_cast<std::size_t>(k), length, bundled);
          Physics::RaycastAll(origins[static_cast<std::size_t>(k)], direction, alone, length,
                              triggers);
          ASSERT_EQ(bundled.size(), alone.size()) << k;
          for (std::size_t h = 0; h < alone.size(); ++h) {
            EXPECT_EQ(bundled[h].collider, alone[h].collider);
            EXPECT_EQ(bundled[h].distance, alone[h].distance);
            EXPECT_EQ(bundled[h].normal, alone[h].normal);
          }
        }
      }
}

// A collider added between two rays of a bundle is met by the later one.
TEST_F(RaycastTest, BundledRaySeesWhatChangedSinceTheBundleWalked) {
  collider<BoxCollider>(object("Far", {9, 0, 0}));
  steps(1);
  const Vec3 origins[] = {{0, 0, 0}, {0, 2, 0}};
  std::vector<RaycastHit> hits;
  Physics::BeginRayBundle(origins, {1, 0, 0}, 20);
  Physics::RaycastAllBundled(0, 20, hits);
  ASSERT_EQ(hits.size(), 1u);
  collider<BoxCollider>(object("New", {5, 2, 0}));
  Physics::RaycastAllBundled(1, 20, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider->name(), "New");
}

TEST_F(RaycastTest, TriggersAreHitUnlessExcluded) {
  collider<BoxCollider>(object("Volume", {3, 0, 0}), true);
  collider<BoxCollider>(object("Wall", {6, 0, 0}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "Volume");
  // The last argument leaves triggers out, so the ray passes through Volume and goes on to the
  // wall.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kInfinity, false));
  EXPECT_EQ(hit.collider->name(), "Wall");
}

TEST_F(RaycastTest, RaySeesTheSceneAsGameCodeLeftIt) {
  GameObject* wall = object("Wall", {3, 0, 0});
  Collider* c = collider<BoxCollider>(wall);
  steps(1);
  wall->transform().setPosition({5, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  // Disabling also counts at once, without a step in between.
  c->setEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
}

// Between steps a ray brings up to date only what reported a change: a
// collider added since, and colliders whose transforms moved (here by their
// parent's move); a size written into a collider is seen once the world is
// synced (the next step, or SyncTransforms).
TEST_F(RaycastTest, BetweenStepsRaysSeeNewAndMovedCollidersAndSyncedSizes) {
  GameObject* parent = object("Parent", {3, 0, 0});
  GameObject* wall = object("Wall", {3, 0, 0});
  wall->transform().SetParent(&parent->transform());
  auto* box = collider<BoxCollider>(wall);
  steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  parent->transform().setPosition({5, 0, 0});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  collider<BoxCollider>(object("New", {2, 0, 0}));
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "New");
  box->size = {9, 9, 9};
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, -3, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "Wall");
  EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
}

// Scene geometry is only looked at again when something about it changed;
// each way of changing it must still reach the ray. A 1 m box under a parent
// at (3, 0, 0) is first hit at 2.5 m.
struct FixedChange {
  const char* label;
  // Called between the two casts of the test; distance is what the second cast must then give.
  std::function<void(GameObject& parent, GameObject& wall, BoxCollider& box)> change;
  float distance;
};

class FixedChangeTest : public RaycastTest, public ::testing::WithParamInterface<FixedChange> {};

TEST_P(FixedChangeTest, RaySeesTheChange) {
  GameObject* parent = object("Parent", {3, 0, 0});
  GameObject* wall = object("Wall", {3, 0, 0});
  // Without a second argument the wall keeps its world position, so it stays at x = 3 with a local
  // offset of zero. Had it kept its local position it would be at x = 6.
  wall->transform().SetParent(&parent->transform());
  auto* box = collider<BoxCollider>(wall);
  // Stepping and casting before the change make sure the wall has already been taken in with its
  // old state; otherwise a missed update would go unnoticed.
  steps(2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  ASSERT_NEAR(hit.distance, 2.5f, 1e-4f);
  GetParam().change(*parent, *wall, *box);
  steps(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_NEAR(hit.distance, GetParam().distance, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FixedChangeTest,
    ::testing::Values(FixedChange{"ParentMoved",
                                  [](GameObject& p, GameObject&, BoxCollider&) {
                                    p.transform().setPosition({5, 0, 0});
                                  },
                                  4.5f},
                      FixedChange{"ParentScaled",
                                  [](GameObject& p, GameObject&, BoxCollider&) {
                                    // The wall inherits the scale and becomes 3 m wide around x =
                                    // 3, so its face is at 1.5.
                                    p.transform().setLocalScale({3, 3, 3});
                                  },
                                  1.5f},
                      FixedChange{"Reparented",
                                  [](GameObject&, GameObject& w, BoxCollider&) {
                                    GameObject* other = GameObject::Create("Other");
                                    other->transform().setPosition({6, 0, 0});
                                    // Passing false keeps the local offset, which is zero, so the
                                    // wall jumps to x = 6 and its face to 5.5. Keeping the world
                                    // position would leave the distance at 2.5 and prove nothing.
                                    w.transform().SetParent(&other->transform(), false);
                                  },
                                  5.5f},
                      FixedChange{"Resized",
                                  [](GameObject&, GameObject&, BoxCollider& b) {
                                    b.size = {3, 3, 3};
                                  },
                                  1.5f},
                      FixedChange{"Recentred",
                                  [](GameObject&, GameObject&, BoxCollider& b) {
                                    // The offset moves the box but not its object: 3 + 1 - 0.5 =
                                    // 3.5.
                                    b.center = {1, 0, 0};
                                  },
                                  3.5f}),
    [](const auto& tested) { return std::string(tested.param.label); });

TEST_F(RaycastTest, HitOnAChildColliderNamesTheChildAndTheBody) {
  GameObject* unit = object("Unit", {0, 0, 0});
  Rigidbody* rb = body(unit);
  collider(unit);
  GameObject* arm = object("Arm", {0, 0, 0});
  arm->transform().SetParent(&unit->transform(), false);
  arm->transform().setLocalPosition({3, 0, 0});
  Collider* armCollider = collider<BoxCollider>(arm);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.get(), armCollider);
  EXPECT_EQ(hit.rigidbody.get(), rb);
  // The transform is that of the body, not of the arm that was struck; code that needs the part
  // has to go through hit.collider.
  EXPECT_EQ(hit.transform.get(), &unit->transform());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
