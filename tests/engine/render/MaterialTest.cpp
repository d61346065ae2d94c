/*
 * Checks materials through the public calls on Material, Materials and MeshRenderer: texture and
 * colour slots, sharing by name, rejected material data, and mesh names with their bounds. Scenes
 * are written as JSON inside the tests and built by the fixture's load or loadOk, after which
 * objects are looked up by name and their renderers compared. The shared materials are reached
 * through Materials::current(), so a change made there is expected to show on the renderers using
 * that name.
 */
#include <gtest/gtest.h>

#include "RenderFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace engine::testing {
namespace {

// The reference points at a component living in the current World, so it must not be used after
// World::Reset.
MeshRenderer& RendererOf(const char* name) {
  GameObject* go = GameObject::Find(name);
  EXPECT_NE(go, nullptr) << name;
  return *go->GetComponent<MeshRenderer>();
}

TEST_F(RenderTest, TextureSlotsAreKeptByTheirExactName) {
  Material m;
  // The mother's detail slot and the others' differ only in case; both exist.
  m.SetTexture("_MainTex", Textures::Find("checker"));
  m.SetTexture("_DETAIL_MULX2", Textures::Find("white"));
  m.SetTexture("_Detail_Mulx2", Textures::Find("black"));
  EXPECT_EQ(m.GetTexture("_MainTex")->name(), "checker");
  // mainTexture() is a shortcut to the _MainTex slot, so both calls must give the same texture.
  EXPECT_EQ(m.mainTexture(), m.GetTexture("_MainTex"));
  EXPECT_EQ(m.GetTexture("_DETAIL_MULX2")->name(), "white");
  EXPECT_EQ(m.GetTexture("_Detail_Mulx2")->name(), "black");
  EXPECT_EQ(m.GetTexture("_BumpMap"), nullptr);
  // Setting a slot to null removes it: HasTexture turns false rather than reporting a slot that
  // holds null. The slot differing only in case must survive.
  m.SetTexture("_DETAIL_MULX2", nullptr);
  EXPECT_FALSE(m.HasTexture("_DETAIL_MULX2"));
  EXPECT_TRUE(m.HasTexture("_Detail_Mulx2"));

  // _Color and the color member are one value, while _EmissionColor is stored apart and must not
  // disturb it.
  m.SetColor("_Color", Color::red());
  EXPECT_EQ(m.color, Color::red());
  m.SetColor("_EmissionColor", Color::blue());
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::blue());
  EXPECT_EQ(m.color, Color::red());
}

TEST_F(RenderTest, NamedMaterialsAreSharedAndInlineOnesPrivate) {
  // Mother defines a material with a name, and Dummy refers to it by that name alone. Box and Box2
  // carry identical inline data without a name, which must still produce two materials.
  loadOk(Json::parse(R"({"objects": [
    {"name": "Mother", "components": [{"type": "MeshRenderer", "mesh": "capsule",
      "material": {"name": "mother", "color": "#ff0000", "textures": {"_MainTex": "checker"}}}]},
    {"name": "Dummy", "components": [{"type": "MeshRenderer", "material": "mother"}]},
    {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "cube",
      "material": {"color": [0, 1, 0]}}]},
    {"name": "Box2", "components": [{"type": "MeshRenderer", "mesh": "cube",
      "material": {"color": [0, 1, 0]}}]}]})"));
  MeshRenderer& mother = RendererOf("Mother");
  MeshRenderer& dummy = RendererOf("Dummy");
  EXPECT_EQ(mother.mesh, Primitive::Capsule);
  // This compares which material is held, not its contents; equal colours alone would not pass.
  ASSERT_EQ(mother.material, dummy.material);
  EXPECT_EQ(Materials::current().shared("mother"), mother.material);
  // A texture change on the shared material shows on every wearer.
  Materials::current().shared("mother")->SetTexture("_MainTex", Textures::Find("#00ff00"));
  EXPECT_EQ(dummy.material->mainTexture()->name(), "#00ff00");
  // The six-digit #ff0000 gives no alpha, so alpha comes out as 1. The texture change above must
  // leave this colour as loaded.
  EXPECT_EQ(dummy.material->color, Color(1, 0, 0, 1));

  MeshRenderer& box = RendererOf("Box");
  MeshRenderer& box2 = RendererOf("Box2");
  EXPECT_NE(box.material, box2.material);
  box.material->color = Color::blue();
  EXPECT_EQ(box2.material->color, Color::green());

  // Changing a renderer's own material leaves the shared one alone.
  dummy.ownMaterial().color = Color::blue();
  // Mother stays red although Dummy's material turned blue, so ownMaterial() has given Dummy a
  // material of its own. That one starts as a copy of the shared one, which is why the #00ff00
  // texture is still on it.
  EXPECT_EQ(mother.material->color, Color(1, 0, 0, 1));
  EXPECT_EQ(dummy.material->mainTexture()->name(), "#00ff00");
}

TEST_F(RenderTest, BrokenMaterialDataIsReportedAndLeavesTheSharedMaterialAsItWas) {
  // No scene has defined "mother" in this test yet; asking for the name must still yield a
  // material that can be written to. The cases below then try to change it.
  MaterialRef mother = Materials::current().shared("mother");
  mother->color = Color::red();
  struct Case {
    const char* material;
    const char* expected;
  } cases[] = {
      {R"({"name": "mother", "color": "#00ff00", "textures": {"_MainTex": "no-such-picture"}})",
       "material.textures._MainTex: unknown texture \"no-such-picture\""},
      {R"({"name": "mother", "colour": "#00ff00"})", "material.colour: unknown material property"},
      {R"({"name": "mother", "color": "green"})", "material.color: expected a colour"},
      {R"(42)", "material: expected a material name"},
      {R"({"textures": {"_MainTex": "checker:#ff0000"}})", "checker:#rrggbb:#rrggbb"},
  };
  // The first case pairs a valid colour with an unknown texture. Applying properties one by one
  // would leave the material green, so the data has to be checked in full before the shared
  // material is touched.
  for (const Case& c : cases) {
    const Json doc = Json::parse(std::string(R"({"objects": [{"name": "M", "components": [)") +
                                 R"({"type": "MeshRenderer", "material": )" + c.material + "}]}]}");
    const auto problems = load(doc);
    // An assertion rather than an expectation, because problems[0] is read next.
    ASSERT_EQ(problems.size(), 1u) << c.material;
    EXPECT_NE(problems[0].str().find(c.expected), std::string::npos) << problems[0].str();
    EXPECT_EQ(GameObject::Find("M"), nullptr);
  }
  // Checked after the loop, so a change made by an earlier case would still show here.
  EXPECT_EQ(mother->color, Color::red());
  EXPECT_EQ(mother->mainTexture(), nullptr);
}

TEST_F(RenderTest, MeshNamesAndBounds) {
  const auto problems = load(Json::parse(
      R"({"objects": [{"name": "M", "components": [{"type": "MeshRenderer", "mesh": "teapot"}]}]})"));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].str().find("mesh: expected a mesh"), std::string::npos)
      << problems[0].str();

  // Each size is the mesh's unscaled extent times the scale, axis by axis. A capsule of 1 x 2 x 1
  // becomes 1 x 4 x 3, and a plane of 10 x 0 x 10 becomes 10 x 0 x 30.
  struct Case {
    const char* mesh;
    Vec3 size;  // at scale (1, 2, 3)
  } cases[] = {{"cube", {1, 2, 3}},     {"sphere", {1, 2, 3}},  {"capsule", {1, 4, 3}},
               {"cylinder", {1, 4, 3}}, {"plane", {10, 0, 30}}, {"quad", {1, 2, 0}},
               {"cone", {1, 4, 3}}};
  for (const Case& c : cases) {
    // Each round builds another object called M; without the reset, the lookup by name could
    // return one from an earlier round.
    World::Reset();
    loadOk(Json::parse(
        std::string(R"({"objects": [{"name": "M", "transform": {"position": [5, 0, 0],)") +
        R"("scale": [1, 2, 3]}, "components": [{"type": "MeshRenderer", "mesh": ")" + c.mesh +
        "\"}]}]}"));
    const Bounds b = RendererOf("M").bounds();
    EXPECT_NEAR(b.center.x, 5, 1e-4f) << c.mesh;
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(b.size()[i], c.size[i], 1e-3f) << c.mesh << " axis " << i;
  }
}

}  // namespace
}  // namespace engine::testing
