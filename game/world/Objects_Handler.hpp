#pragma once
// A generic pick-up: the mother's hand takes it, its object lists switch
// under the flash and it goes from the scene.

#include <string>

#include "engine/core/Component.hpp"
#include "game/world/PropChores.hpp"

class Objects_Handler : public engine::Behaviour {
  HOMEDAY_COMPONENT(Objects_Handler)
 public:
  std::string objectName;    // kept with the scene, not read
  std::string objectivemsg;  // kept with the scene, not read
  world::ObjectList Active_obj;
  world::ObjectList deactive_obj;

  void reflect(engine::Visitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
};
