/*
 * Loads the fixture scenes House, Garden and Many through SceneManager and checks the objects that
 * result. Loading at once, at the end of a frame, in the background and by build index are each
 * covered, with frames() driving the ones that need the World to step.
 */
#include "SceneFixture.hpp"

namespace engine::testing {
namespace {

class SceneLoadTest : public SceneTest {};

TEST_F(SceneLoadTest, FieldsReferencesTemplatesAndOverridesLoad) {
  SceneManager::get().LoadSceneNow("House");
  // The message is evaluated only when the assertion fails, and then errors has a first element.
  ASSERT_TRUE(errors.empty()) << errors[0];
  GameObject* hall = GameObject::Find("Hall");
  ASSERT_NE(hall, nullptr);
  auto* door = hall->GetComponent<Door>();
  EXPECT_FLOAT_EQ(door->speed, 3.5f);
  EXPECT_EQ(door->openings, 2);
  EXPECT_TRUE(door->locked);
  EXPECT_EQ(door->label, "front");
  // The alpha is stored as a byte in the file's colour, so 128 becomes 128 / 255, about 0.502.
  EXPECT_NEAR(door->tint.a, 128 / 255.f, 1e-6);
  EXPECT_EQ(hall->tag, "Room");
  EXPECT_NEAR(hall->transform().forward().x, 1.f, 1e-5);
  ASSERT_TRUE(door->frame);
  EXPECT_EQ(door->frame->name, "Kitchen");
  // The reference resolves even though its target is inactive.
  EXPECT_FALSE(door->frame->activeSelf());
  GameObject* back = GameObject::Find("Back");
  EXPECT_EQ(door->partner.get(), back->GetComponent<Door>());
  EXPECT_FALSE(back->GetComponent<Door>()->enabled());
  EXPECT_EQ(back->GetComponent<Door>()->type, "sliding")
      << "a field called type, set through fields";
  EXPECT_EQ(door->type, "hinged");
  ASSERT_EQ(door->path.size(), 2u);
  EXPECT_EQ(door->path[0].at, Vec3(1, 0, 0));
  EXPECT_EQ(door->path[1].label, "b");
  EXPECT_EQ(door->spawn->name, "Doorway");
  EXPECT_FALSE(door->spawn->activeInHierarchy()) << "a template original is never live";

  door->onOpen.Invoke();
  // Back's openings reach 2 from a single Invoke, one for each binding that targets it.
  EXPECT_EQ(back->GetComponent<Door>()->openings, 2) << "typed and untyped targets both call";

  GameObject* side = GameObject::Find("Side");
  ASSERT_NE(side, nullptr);
  EXPECT_FLOAT_EQ(side->GetComponent<Door>()->speed, 9.f);
  EXPECT_EQ(side->GetComponent<Door>()->type, "revolving") << "overrides name fields directly";
  EXPECT_EQ(side->transform().Find("Frame")->GetComponent<Door>()->label, "side frame");
  EXPECT_EQ(SceneManager::get().GetActiveScene().name(), "House");
}

TEST_F(SceneLoadTest, LoadReplacesTheSceneAtFrameEndAndSurvivorsStay) {
  SceneManager::get().LoadSceneNow("House");
  GameObject* keep = GameObject::Create("Keeper");
  // Without this mark Keeper would go the way of Hall when Garden replaces the scene.
  DontDestroyOnLoad(*keep);
  SceneManager::get().LoadScene("Garden");
  EXPECT_NE(GameObject::Find("Hall"), nullptr) << "nothing changes before the frame ends";
  frames(1);
  EXPECT_EQ(GameObject::Find("Hall"), nullptr);
  EXPECT_NE(GameObject::Find("Lawn"), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper"), keep);
  EXPECT_EQ(SceneManager::get().GetActiveScene().name(), "Garden");
}

TEST_F(SceneLoadTest, BackgroundLoadReportsProgressAndWaitsForActivation) {
  SceneManager::get().LoadSceneNow("Garden");
  // Three objects a frame spreads the staging of Many over several frames, so that progress can be
  // seen rising.
  SceneManager::get().setObjectsPerFrame(3);
  auto op = SceneManager::get().LoadSceneAsync("Many");
  // Set before the first step, so the load cannot activate by itself. Twenty frames at three
  // objects give room to stage 60.
  op->allowSceneActivation = false;
  std::vector<float> seen;
  for (int i = 0; i < 20; ++i) {
    frames(1);
    seen.push_back(op->progress);
  }
  EXPECT_FALSE(op->isDone);
  // 0.9 means everything is staged and waiting; the last tenth comes with activation.
  EXPECT_FLOAT_EQ(seen.back(), 0.9f);
  EXPECT_LT(seen.front(), 0.9f) << "progress moves in steps";
  // Equal neighbours count as sorted, so the value may rest at 0.9 but not fall back.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_NE(GameObject::Find("Lawn"), nullptr) << "held back: the old scene stays";
  EXPECT_EQ(GameObject::Find("A1"), nullptr) << "staged objects are not findable";
  op->allowSceneActivation = true;
  // Staging is complete, so a single frame is enough to swap the scenes.
  frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.f);
  EXPECT_NE(GameObject::Find("A10"), nullptr);
  EXPECT_EQ(GameObject::Find("Lawn"), nullptr);
}

TEST_F(SceneLoadTest, BuildIndexLoads) {
  SceneManager::get().setBuildList({"Garden", "House"});
  // Indices count from 0 in the list above, so 1 is House.
  SceneManager::get().LoadScene(1);
  frames(1);
  EXPECT_EQ(SceneManager::get().GetActiveScene().buildIndex(), 1);
  SceneManager::get().LoadScene(7);
  frames(1);
  // Index 7 lies past the last entry, 1. Exactly one error also shows that the valid load logged
  // none, and House stays active.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("build index 7"), std::string::npos);
  EXPECT_EQ(SceneManager::get().GetActiveScene().name(), "House");
}

}  // namespace
}  // namespace engine::testing
