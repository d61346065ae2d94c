/*
 * Checks what copying an object does to its fields and references, both for templates and for live
 * objects.
 */
#include "SceneFixture.hpp"

namespace engine::testing {
namespace {

class TemplateTest : public SceneTest {};

TEST_F(TemplateTest, CloneRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
  GameObject& original = Templates::get().original("Doorway");
  GameObject* outside = GameObject::Create("Outside");
  // Set on the original before any copy is made, so each copy takes over a reference leading out
  // of the template.
  original.GetComponent<Door>()->partner = outside->AddComponent<Door>();

  GameObject* a = InstantiateTemplate("Doorway", {1, 0, 0}, IdentityQuat());
  GameObject* b = InstantiateTemplate("Doorway", {2, 0, 0}, IdentityQuat());
  EXPECT_EQ(a->name, "Doorway(Clone)");
  auto* doorA = a->GetComponent<Door>();
  auto* frameA = a->transform().Find("Frame");
  ASSERT_NE(frameA, nullptr);
  EXPECT_EQ(doorA->frame.get(), &frameA->gameObject()) << "internal reference points into the copy";
  EXPECT_EQ(frameA->GetComponent<Door>()->partner.get(), doorA);
  // The second copy must point at its own Frame, not at the first copy's.
  EXPECT_NE(b->GetComponent<Door>()->frame.get(), &frameA->gameObject());
  EXPECT_EQ(doorA->partner.get(), outside->GetComponent<Door>()) << "external reference kept";
  EXPECT_FLOAT_EQ(doorA->speed, 2.f);
  // The copy stands at (1, 0, 0) and its Frame sits one unit up, giving (1, 1, 0) in world space.
  EXPECT_EQ(frameA->position(), Vec3(1, 1, 0));
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(Door::awakes, 1 + 4) << "Outside, then two doors per copy; the original never wakes";
}

TEST_F(TemplateTest, ACloneOfALiveObjectCopiesFieldsNotRuntimeState) {
  GameObject* src = GameObject::Create("Src");
  auto* d = src->AddComponent<Door>();
  d->speed = 4;
  d->setEnabled(false);
  GameObject* copy = Instantiate(*src);
  EXPECT_FLOAT_EQ(copy->GetComponent<Door>()->speed, 4.f);
  // The enabled switch is copied along with the reflected fields, so a disabled component stays
  // disabled in the copy.
  EXPECT_FALSE(copy->GetComponent<Door>()->enabled());
  EXPECT_EQ(copy->name, "Src(Clone)");
}

}  // namespace
}  // namespace engine::testing
