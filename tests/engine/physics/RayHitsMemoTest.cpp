// A ray cast again, unchanged, may be answered from memory: every change to
// what it could meet must still reach it. Each case casts the same ray
// before and after one change and expects the colliders a ray cast for the
// first time meets.

#include <functional>

#include "PhysicsFixture.hpp"

namespace engine::testing {
namespace {

struct Scene {
  GameObject* wall;   // a 1 m box at (3, 0, 0), on the ray
  GameObject* aside;  // a 1 m box at (6, 3, 0), off the ray
  GameObject* body;   // a kinematic body at (9, 3, 0): two boxes, a trigger sphere
  GameObject* part;   // the body's box at its origin
};

struct MemoChange {
  const char* label;
  std::function<void(Scene&)> change;
  int steps;  // fixed steps after the change
  std::vector<std::string> after;
};

class RayHitsMemoTest : public PhysicsTest, public ::testing::WithParamInterface<MemoChange> {
 protected:
  Scene build() {
    Scene s;
    s.wall = object("Wall", {3, 0, 0});
    collider<BoxCollider>(s.wall);
    s.aside = object("Aside", {6, 3, 0});
    collider<BoxCollider>(s.aside);
    s.body = object("Body", {9, 3, 0});
    Rigidbody* rb = body(s.body);
    rb->isKinematic = true;
    s.part = object("Part", {0, 0, 0});
    s.part->transform().SetParent(&s.body->transform(), false);
    collider<BoxCollider>(s.part);
    GameObject* top = object("Top", {0, 0, 0});
    top->transform().SetParent(&s.body->transform(), false);
    top->transform().setLocalPosition({0, 1.5f, 0});
    collider<BoxCollider>(top);
    GameObject* sensor = object("Sensor", {0, 0, 0});
    sensor->transform().SetParent(&s.body->transform(), false);
    sensor->transform().setLocalPosition({0, 0, 3});
    collider(sensor, true)->radius = 0.5f;
    return s;
  }
  // The colliders along the ray, nearest first.
  static std::vector<std::string> along(float length = 30) {
    std::vector<std::string> names;
    for (const RaycastHit& h : Physics::RaycastAll({-10, 0, 0}, {1, 0, 0}, length))
      names.push_back(h.collider->name());
    return names;
  }
  // The same asked by a ray of a length never cast before: no earlier answer fits it.
  std::vector<std::string> fresh() { return along(31 + 0.01f * static_cast<float>(++asked_)); }

 private:
  int asked_ = 0;
};

TEST_P(RayHitsMemoTest, RayCastAgainSeesTheChange) {
  Scene s = build();
  steps(2);
  ASSERT_EQ(along(), std::vector<std::string>{"Wall"});
  ASSERT_EQ(along(), std::vector<std::string>{"Wall"});
  GetParam().change(s);
  steps(GetParam().steps);
  EXPECT_EQ(along(), GetParam().after);
  EXPECT_EQ(along(), fresh());
}

// A ball at rest, struck from the side by another that never crosses the
// ray, is set moving by the step's solver and moved by the step itself, within
// the bounds Bullet refreshed before the blow: a ray cast again after each
// step must meet it where it went.
TEST_F(RayHitsMemoTest, RayCastAgainMeetsABallWhereTheStepMovedIt) {
  GameObject* still = object("Still", {0, 0, 0});
  collider(still);
  body(still);
  GameObject* striker = object("Striker", {0, 0, 3});
  collider(striker);
  body(striker)->velocity = {0, 0, -9};
  const auto stillAt = [](float length) {
    for (const RaycastHit& h : Physics::RaycastAll({-10, 0, 0}, {1, 0, 0}, length))
      if (h.collider->name() == "Still") return h.distance;
    return -1.f;
  };
  bool struck = false;
  for (int i = 0; i < 30; ++i) {
    steps(1);
    const float again = stillAt(30);
    EXPECT_NEAR(again, stillAt(31 + 0.01f * static_cast<float>(i)), 1e-4f) << "step " << i;
    struck = struck || again != stillAt(30.f) || still->transform().position().z < -1e-3f;
  }
  EXPECT_TRUE(struck);
}

using Names = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(
    Changes, RayHitsMemoTest,
    ::testing::Values(MemoChange{"FixedBoxMovedOntoTheRay",
                                 [](Scene& s) {
                                   s.aside->transform().setPosition({6, 0, 0});
                                 },
                                 0, Names{"Wall", "Aside"}},
                      MemoChange{"FixedBoxMovedOff",
                                 [](Scene& s) {
                                   s.wall->transform().setPosition({3, 5, 0});
                                 },
                                 0, Names{}},
                      MemoChange{"FixedBoxGrownOntoTheRay",
                                 [](Scene& s) {
                                   s.aside->GetComponent<BoxCollider>()->size = {5, 7, 7};
                                 },
                                 1, Names{"Wall", "Aside"}},
                      MemoChange{
                          "ColliderDisabled",
                          [](Scene& s) { s.wall->GetComponent<BoxCollider>()->setEnabled(false); },
                          0, Names{}},
                      MemoChange{"ColliderAdded",
                                 [](Scene&) {
                                   GameObject* go = GameObject::Create("New");
                                   go->transform().setPosition({0, 0, 0});
                                   go->AddComponent<SphereCollider>();
                                 },
                                 0, Names{"New", "Wall"}},
                      MemoChange{"Destroyed", [](Scene& s) { Destroy(s.wall); }, 1, Names{}},
                      MemoChange{"BodyMovedOntoTheRay",
                                 [](Scene& s) {
                                   s.body->GetComponent<Rigidbody>()->MovePosition({9, 0, 0});
                                 },
                                 1, Names{"Wall", "Part"}},
                      MemoChange{"BodyTurnedItsTriggerOntoTheRay",
                                 [](Scene& s) {
                                   s.body->transform().setPosition({9, 0, 3});
                                   s.body->transform().setRotation(Euler(0, 180, 0));
                                 },
                                 0, Names{"Wall", "Sensor"}},
                      MemoChange{"PartMovedWithinItsBody",
                                 [](Scene& s) {
                                   s.part->transform().setLocalPosition({0, -3, 0});
                                 },
                                 1, Names{"Wall", "Part"}}),
    [](const auto& tested) { return std::string(tested.param.label); });

}  // namespace
}  // namespace engine::testing
