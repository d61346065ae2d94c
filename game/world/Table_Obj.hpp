#pragma once
// The desk: scene wiring brings out the keyboard and the book a second after
// it asks, and completes the level from here.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

class Table_Obj : public engine::Behaviour {
  HOMEDAY_COMPONENT(Table_Obj)
 public:
  engine::Ref<engine::GameObject> Pickbtn;  // kept with the scene, not used
  engine::Ref<engine::GameObject> keyboard;
  engine::Ref<engine::GameObject> book;

  void reflect(engine::Visitor& v) override;

  engine::Sequence keyboard_On();
  engine::Sequence book_On();
  engine::Sequence Level_Completed();
};
