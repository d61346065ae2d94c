#pragma once
// A pick-up item. It flashes (its mesh on and off every half second) until
// the mother's hand touches it; then the pick-up button goes, the item's
// object lists switch, and the named items go into her hand with the next
// objective. An item the story holds back sits disabled until it is offered.

#include <string>

#include "engine/core/Component.hpp"
#include "game/core/StoryPorts.hpp"
#include "game/world/PropChores.hpp"

class Items_Handler : public engine::Behaviour, public story::OfferedItem {
  HOMEDAY_COMPONENT(Items_Handler)
 public:
  std::string Item_Name;
  world::ObjectList nextActiveobjects;
  world::ObjectList DeactiveObjects;

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void blinking();
  void Offer() override;

 private:
  void takeNamedItem();
};
