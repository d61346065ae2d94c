#pragma once
// Lights an indicator when the mother walks in: the object three levels
// down its first children (the marker inside its holder and frame).

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class objectOn_Find : public engine::Behaviour {
  HOMEDAY_COMPONENT(objectOn_Find)
 public:
  engine::Ref<engine::GameObject> indicator;

  void reflect(engine::Visitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
};
