/*
 * Checks the camera's mapping between screen pixels and the world, how cameras are chosen and
 * ordered, and their loading from scene data. The CameraMath tests run once per Pose, building a
 * camera from the parameter and comparing ScreenPointToRay, WorldToScreenPoint and
 * ScreenToWorldPoint with each other. Screen points count from the bottom left and carry the
 * distance along the camera's forward axis in z. The numbers assume a 1280 x 720 screen.
 */
#include <gtest/gtest.h>

#include "RenderFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"

namespace engine::testing {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

struct Pose {
  const char* name;
  Vec3 position;
  Vec3 euler;
  bool orthographic;
  Vec4 rect;
};

class CameraMath : public RenderTest, public ::testing::WithParamInterface<Pose> {
 protected:
  Camera& make() {
    const Pose& p = GetParam();
    GameObject* go = GameObject::Create("Cam");
    go->transform().setPosition(p.position);
    go->transform().setEulerAngles(p.euler);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = p.orthographic;
    cam->rect = p.rect;
    return *cam;
  }
  // The pixel rect is x, y, width, height. For rightHalfViewport it is (640, 0, 640, 720), giving
  // the centre (960, 360).
  Vec2 viewportCentre(const Camera& c) const {
    const Vec4 r = c.pixelRect();
    return {r.x + r.z / 2, r.y + r.w / 2};
  }
};

TEST_P(CameraMath, RayThroughTheCentreRunsAlongForward) {
  Camera& cam = make();
  const Ray ray = cam.ScreenPointToRay(viewportCentre(cam));
  ExpectNear(ray.direction, cam.transform().forward(), 1e-4f, "direction");
  // It starts on the near plane, straight ahead of the camera.
  ExpectNear(ray.origin, cam.transform().position() + cam.transform().forward() * cam.nearClipPlane,
             1e-3f, "origin");
}

TEST_P(CameraMath, PointOnTheAxisLandsInTheCentreAtItsDistance) {
  Camera& cam = make();
  const Vec3 onAxis = cam.transform().position() + cam.transform().forward() * 7.f;
  const Vec3 s = cam.WorldToScreenPoint(onAxis);
  // Seven units along forward must come back as z = 7, a distance in world units and not a 0..1
  // depth value.
  ExpectNear(s, Vec3(viewportCentre(cam), 7.f), 1e-2f, "screen point");
}

TEST_P(CameraMath, ScreenAndWorldPointsRoundTrip) {
  Camera& cam = make();
  // In the rightHalfViewport pose the viewport covers x from 640 to 1280, so x = 0 and x = 300 lie
  // outside it. The mapping has to carry on past the edge without clamping for these to come back.
  for (Vec3 screen : {Vec3(0, 0, 1), Vec3(1280, 720, 25), Vec3(300, 500, 10), Vec3(1000, 90, 3)}) {
    const Vec3 world = cam.ScreenToWorldPoint(screen);
    ExpectNear(cam.WorldToScreenPoint(world), screen, 2e-2f, "round trip");
    // The ray through the same pixel passes that world point.
    const Ray ray = cam.ScreenPointToRay(screen);
    const Vec3 toPoint = world - ray.origin;
    // The cross product of two unit vectors has the sine of their angle as its length, so near 0
    // means the ray is parallel to the line to the point.
    EXPECT_NEAR(glm::length(glm::cross(ray.direction, Normalized(toPoint))), 0.f, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, CameraMath,
    ::testing::Values(Pose{"identity", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
                      Pose{"turned", {3, 4, -10}, {30, 45, 10}, false, {0, 0, 1, 1}},
                      Pose{"orthographic", {0, 10, 0}, {90, 0, 0}, true, {0, 0, 1, 1}},
                      Pose{"rightHalfViewport", {1, 2, 3}, {0, -60, 0}, false, {0.5f, 0, 0.5f, 1}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(RenderTest, PerspectiveEdgesFollowTheVerticalFieldOfView) {
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->fieldOfView = 90;  // half-height equals distance
  // tan(45 degrees) is 1, so at distance 5 the view reaches up to y = 5, which is pixel 720.
  const Vec3 top = cam->WorldToScreenPoint({0, 5, 5});
  EXPECT_NEAR(top.y, 720, 1e-2f);
  // Left is -X in this left-handed world: it lands at the left edge.
  const float halfWidth = 5 * 1280.f / 720.f;
  EXPECT_NEAR(cam->WorldToScreenPoint({-halfWidth, 0, 5}).x, 0, 1e-2f);
  cam->orthographic = true;
  cam->orthographicSize = 2;
  // Without perspective the size 2 is the half-height at any distance, so y = 2 is the top edge
  // even at 50.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 2, 50}).y, 720, 1e-2f);
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
  auto make = [](const char* name, const char* tag) {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    return go->AddComponent<Camera>();
  };
  // The unsuitable cameras are made before the right one, so taking the first camera or the first
  // tagged one would fail.
  Camera* untagged = make("Untagged", "Untagged");
  Camera* disabled = make("Disabled", "MainCamera");
  Camera* inactive = make("Inactive", "MainCamera");
  Camera* main = make("Main", "MainCamera");
  disabled->setEnabled(false);
  inactive->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), main);
  main->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  (void)untagged;
}

TEST_F(RenderTest, CamerasDrawInDepthOrderThenSceneOrder) {
  auto make = [](const char* name, float depth) {
    auto* c = GameObject::Create(name)->AddComponent<Camera>();
    c->depth = depth;
    return c;
  };
  Camera* a = make("A", 2);
  Camera* b = make("B", -1);
  Camera* c = make("C", 2);
  make("Off", 0)->setEnabled(false);
  // Depth -1 comes first; A and C tie at 2 and keep creation order. Off, whose depth 0 would put
  // it second, is absent because it is disabled.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
}

TEST_F(RenderTest, CameraFieldsLoadFromSceneData) {
  loadOk(Json::parse(R"({"objects": [{"name": "Cam", "tag": "MainCamera", "components": [
      {"type": "Camera", "fieldOfView": 40, "clearFlags": "SolidColor", "backgroundColor": "#ff0000",
       "orthographic": false, "rect": [0, 0, 0.5, 1]}]}]})"));
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->fieldOfView, 40);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_EQ(cam->backgroundColor, Color(1, 0, 0, 1));
  EXPECT_EQ(cam->pixelRect(), Vec4(0, 0, 640, 720));

  // An unknown enum name must give one problem that names the field.
  const auto problems = load(Json::parse(
      R"({"objects": [{"name": "Bad", "components": [{"type": "Camera", "clearFlags": "Sky"}]}]})"));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].str().find("clearFlags"), std::string::npos) << problems[0].str();
}

}  // namespace
}  // namespace engine::testing
