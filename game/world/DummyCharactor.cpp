#include "game/world/DummyCharactor.hpp"

#include <stdexcept>

#include "engine/anim/Animator.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Statics.hpp"

namespace {
// The menu's choice travels in a class-wide field of the shell, which sits
// above the world; it is read through the shared field table.
int ChosenMotherModel() {
  engine::FieldAccess* field = engine::Statics::Find("Character_Selection.c_no");
  if (!field) throw std::runtime_error("the class-wide Character_Selection.c_no is not registered");
  return field->get(engine::DumpContext{}).get<int>();
}
}  // namespace

void DummyCharactor::reflect(engine::Visitor& v) {
  v.field("dummy_Cha", dummy_Cha);
  v.field("FatherModel", FatherModel);
  v.field("FatherAvator", FatherAvator);
}

void DummyCharactor::Start() {
  const int chosen = ChosenMotherModel();
  world::SetAllActive(FatherModel, false, *this, "FatherModel");
  FatherModel[chosen]->SetActive(true);
  auto* animator = dummy_Cha->GetComponent<engine::Animator>();
  if (!animator) throw std::runtime_error(dummy_Cha->describe() + " has no Animator to dress");
  animator->avatar = FatherAvator[chosen];
}
