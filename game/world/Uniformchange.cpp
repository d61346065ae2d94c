/*
 * Reacts to a collider tagged "Hand" by finishing the dressing task, moving the objective on and
 * swapping the material's texture, all within one trigger call.
 */
#include "game/world/Uniformchange.hpp"

#include <stdexcept>

#include "engine/core/Reflect.hpp"
#include "engine/physics/Collider.hpp"
#include "game/family/FamilyScene.hpp"

void Uniformchange::reflect(engine::Visitor& v) {
  v.field("NightDress", NightDress);
  v.field("Uniform", Uniform);
  v.field("_material", _material);
  v.field("next_Task", next_Task);
  v.field("PickBtn", PickBtn);
  v.field("Active_obj", Active_obj);
}

void Uniformchange::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Hand")) return;
  world::Flash();
  world::HidePickItemButton();
  family::TellTaskDone("dressed for the day");
  world::SetObjective(next_Task);
  world::SetAllActive(Active_obj, true, *this, "Active_obj");
  gameObject().SetActive(false);
  // Checked last, so a missing material throws after the objective, the object list and this
  // object have already switched.
  if (!_material) throw std::runtime_error("no _material to dress in the uniform");
  _material->setMainTexture(Uniform);
}
