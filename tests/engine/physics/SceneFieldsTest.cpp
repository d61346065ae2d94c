/*
 * Loads a scene from JSON text and plays it, so a physics field that is read wrongly shows up as
 * wrong motion, a missing trigger line or a wrong ray distance. load() registers the component
 * types, builds the objects into the active scene and activates them. The test then finds them by
 * name, connects the goal's probe to the log, turns gravity round and steps.
 */
#include "PhysicsFixture.hpp"
#include "engine/physics/Register.hpp"
#include "engine/scene/SceneFile.hpp"

namespace engine::testing {
namespace {

class SceneFieldsTest : public PhysicsTest {
 protected:
  void load(const char* text) {
    ComponentRegistry& registry = ComponentRegistry::instance();
    RegisterPhysicsComponents(registry);
    registry.add<PhysicsProbe>();
    SceneBuilder builder("test.scene", World::current().activeScene());
    doc = Json::parse(text);  // the builder reads it in place
    builder.addScene(doc);
    builder.buildAll();
    // Reports every problem without stopping, so one run lists them all.
    for (const Problem& p : builder.problems()) ADD_FAILURE() << p.str();
    builder.activate();
  }
  // A member, so that it outlives the builder in load().
  Json doc;
};

// The scene file sets every physics field by its game name.
TEST_F(SceneFieldsTest, BallFromASceneFileBouncesOffTheFloorAndReportsTheGoal) {
  load(R"({"objects": [
    {"name": "Floor", "transform": {"position": [0, 0, 0.5]},
     "components": [{"type": "BoxCollider", "size": [20, 20, 1], "center": [0, 0, 0],
                     "material": {"friction": 0.2, "bounciness": 1}}]},
    {"name": "Goal", "transform": {"position": [3, 0, -0.5]},
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 4, 1]},
                    {"type": "PhysicsProbe"}]},
    {"name": "Ball", "transform": {"position": [0, 0, -1.5]},
     "components": [{"type": "SphereCollider", "radius": 0.5,
                     "material": {"friction": 0.2, "bounciness": 1}},
                    {"type": "Rigidbody", "mass": 0.5, "drag": 0.7, "angularDrag": 0.05,
                     "useGravity": true, "isKinematic": false, "velocity": [6, 0, 0],
                     "angularVelocity": [0, 0, 0], "constraints": 0}]},
    {"name": "Unit", "components": [
       {"type": "CapsuleCollider", "radius": 0.3, "height": 1.2, "direction": 2,
        "center": [-5, 0, -1]}]}
  ]})");
  // The scene text gives the probe no log, and without one it would stay silent.
  GameObject::Find("Goal")->GetComponent<PhysicsProbe>()->log = &log;
  Physics::setGravity({0, 0, 9.81f});  // the floor is at +z here
  // One second: at 6 m/s, slowed by drag, the ball's edge reaches the goal's near side at x = 2.5
  // after about 0.4 s.
  steps(50);
  const std::vector<std::string> lines = take();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Goal.TriggerEnter(Ball)");
  GameObject* ball = GameObject::Find("Ball");
  EXPECT_LT(ball->transform().position().z, 0.f);  // on the floor, not through it
  EXPECT_LT(ball->GetComponent<Rigidbody>()->velocity.x, 6.f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-5, 5, -1}, {0, -1, 0}, hit));
  // The capsule lies flat, so the ray stops at its radius, 5 - 0.3. Standing upright it would
  // reach y = 0.6 and give 4.4.
  EXPECT_NEAR(hit.distance, 4.7f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
