/*
 * Supplies the building blocks of jointed figures: a body root, empty pivots, scaled shapes and
 * two timing helpers. Shape is a Pivot that also gets a scale, mesh and material, so both are
 * placed the same way. Find later fetches parts by the names given here.
 */
#include "game/world/FigureParts.hpp"

#include <cmath>
#include <memory>

#include "engine/core/Errors.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace figure {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

engine::MaterialRef Paint(engine::Color color) {
  auto m = std::make_shared<engine::Material>();
  m->color = color;
  return m;
}

Transform& BodyOf(Transform& figure, float groundLevel, std::string_view firstPart, bool* built) {
  Transform* body = figure.Find("Body");
  if (!body) body = &Pivot(figure, "Body", {0, groundLevel, 0});
  // Also done for a body found in the scene, since hiding works on child 0. Such a body keeps its
  // own position; groundLevel serves a new one alone.
  body->SetSiblingIndex(0);
  *built = body->Find(firstPart) != nullptr;
  return *body;
}

Transform& Pivot(Transform& parent, std::string name, Vec3 at, Vec3 euler) {
  GameObject* go = GameObject::Create(std::move(name));
  Transform& t = go->transform();
  t.SetParent(&parent, false);
  t.setLocalPosition(at);
  t.setLocalEulerAngles(euler);
  return t;
}

Transform& Shape(Transform& parent, std::string name, engine::Primitive mesh, Vec3 at, Vec3 size,
                 const engine::MaterialRef& material, Vec3 euler) {
  Transform& t = Pivot(parent, std::move(name), at, euler);
  t.setLocalScale(size);
  auto* renderer = t.gameObject().AddComponent<engine::MeshRenderer>();
  renderer->mesh = mesh;
  renderer->material = material;
  return t;
}

Transform& Find(Transform& body, std::string_view path) {
  if (Transform* t = body.Find(path)) return *t;
  const Transform* figure = body.parent() ? body.parent() : &body;
  throw engine::MissingReference("figure '" + figure->gameObject().name + "' has no part '" +
                                 std::string(path) + "'");
}

float Wave(float time, float hertz, float offset) {
  return std::sin(kTau * (hertz * time + offset));
}

float Approach(float dt, float seconds) {
  // The exponential makes the result independent of the frame rate: a total dt equal to `seconds`
  // covers 0.63 of the gap, in one step or many.
  return seconds <= 0 ? 1.f : 1.f - std::exp(-dt / seconds);
}

}  // namespace figure
