#include <glm/gtx/string_cast.hpp>

#include "Fixture.hpp"

namespace engine::testing {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << glm::to_string(a) << " vs " << glm::to_string(b);
  EXPECT_NEAR(a.y, b.y, 1e-4f) << glm::to_string(a) << " vs " << glm::to_string(b);
  EXPECT_NEAR(a.z, b.z, 1e-4f) << glm::to_string(a) << " vs " << glm::to_string(b);
}

class TransformTest : public WorldTest {};

TEST_F(TransformTest, ParentingKeepsWorldPoseOrLocalValues) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setRotation(Euler(0, 90, 0));
  parent->transform().setLocalScale({2, 2, 2});

  GameObject* keep = GameObject::Create("Keep");
  keep->transform().setPosition({10, 0, 5});
  keep->transform().SetParent(&parent->transform());
  ExpectNear(keep->transform().position(), {10, 0, 5});
  ExpectNear(keep->transform().localPosition(), {-2.5f, 0, 0});

  GameObject* local = GameObject::Create("Local");
  local->transform().setPosition({0, 0, 1});
  local->transform().SetParent(&parent->transform(), false);
  ExpectNear(local->transform().localPosition(), {0, 0, 1});
  ExpectNear(local->transform().position(), {12, 0, 0});  // forward of a 90 deg yaw is +X

  EXPECT_EQ(&parent->transform().GetChild(1), &local->transform());
  EXPECT_THROW(parent->transform().GetChild(2), IndexOutOfRange);
  EXPECT_THROW(parent->transform().SetParent(&keep->transform()), std::invalid_argument);
}

TEST_F(TransformTest, EulerAppliesZThenXThenY) {
  // Z 90 then X 90: +X -> +Y -> +Z... then Y 0.
  ExpectNear(Euler(90, 0, 90) * vec3::right, {0, 0, 1});
  ExpectNear(Euler(0, 90, 0) * vec3::forward, {1, 0, 0});
  ExpectNear(Euler(90, 0, 0) * vec3::forward, {0, -1, 0});  // pitch down
  for (Vec3 e : {Vec3(10, 20, 30), Vec3(350, 45, 5), Vec3(0, 270, 180)}) {
    const Quat q = Euler(e);
    const Quat back = Euler(EulerAngles(q));
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-5f) << glm::to_string(e);
  }
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  GameObject* eye = GameObject::Create("Eye");
  eye->transform().setPosition({1, 2, 3});
  eye->transform().LookAt(Vec3(1, 2, 10));
  ExpectNear(eye->transform().forward(), {0, 0, 1});
  eye->transform().LookAt(Vec3(-4, 2, 3));
  ExpectNear(eye->transform().forward(), {-1, 0, 0});
  ExpectNear(eye->transform().up(), {0, 1, 0});
}

}  // namespace
}  // namespace engine::testing
