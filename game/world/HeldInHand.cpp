#include "game/world/HeldInHand.hpp"

#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Transform.hpp"
#include "game/world/HumanFigure.hpp"

namespace {

constexpr const char* kRightHand = "Hips/Spine/ShoulderR/ElbowR/HandR";
constexpr const char* kLeftHand = "Hips/Spine/ShoulderL/ElbowL/HandL";

// A rig with one look has its figure above the holder (the body is built
// into the holder); a rig with a model per look has them beside the thing.
HumanFigure* ShownFigureBeside(const engine::Transform& holder) {
  for (engine::Transform* sibling : holder.children()) {
    engine::GameObject& go = sibling->gameObject();
    if (!go.activeInHierarchy()) continue;
    if (auto* figure = go.GetComponent<HumanFigure>()) return figure;
  }
  for (const engine::Transform* up = &holder; up; up = up->parent())
    if (auto* figure = up->gameObject().GetComponent<HumanFigure>()) return figure;
  return nullptr;
}

}  // namespace

void HeldInHand::reflect(engine::Visitor& v) {
  v.field("leftHand", leftHand);
}

bool HeldInHand::inHand() const {
  const engine::Transform* parent = transform().parent();
  return parent && (parent->gameObject().name == "HandR" || parent->gameObject().name == "HandL");
}

void HeldInHand::OnEnable() {
  if (inHand()) return;
  engine::Transform* holder = transform().parent();
  HumanFigure* figure = holder ? ShownFigureBeside(*holder) : nullptr;
  if (!figure) throw std::runtime_error(describe() + ": no figure shown beside it to hold it");
  transform().SetParent(&figure->part(leftHand ? kLeftHand : kRightHand), false);
}
