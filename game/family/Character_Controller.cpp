#include "game/family/Character_Controller.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/ui/Text.hpp"

engine::Ref<Character_Controller> Character_Controller::instance;

void Character_Controller::reflect(engine::Visitor& v) {
  v.field("NextObjective", NextObjective);
  v.field("CookingBtn", CookingBtn);
  v.field("DoorButton", DoorButton);
}

void Character_Controller::Awake() {
  instance = this;
}
