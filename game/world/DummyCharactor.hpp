#pragma once
// The dummy figure that stands in for the mother in cut scenes: it wears
// the mother model chosen in the menu (Character_Selection.c_no), both the
// model object and its animator avatar.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "game/world/PropChores.hpp"

class DummyCharactor : public engine::Behaviour {
  HOMEDAY_COMPONENT(DummyCharactor)
 public:
  engine::Ref<engine::GameObject> dummy_Cha;  // the figure with the animator
  world::ObjectList FatherModel;              // one model per mother model, 0 to 3
  engine::List<std::string> FatherAvator;     // the avatars, same order

  void reflect(engine::Visitor& v) override;
  void Start() override;
};
