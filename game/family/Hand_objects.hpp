#pragma once
// The objects a playable figure can hold: each sits in the figure's hand,
// hidden until the story or a pick-up shows it. The mother's sequences reach
// the last holder created through `ins`; the level controller and the car
// segment show the school bags of every holder in the scene.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class Hand_objects : public engine::Behaviour {
  HOMEDAY_COMPONENT(Hand_objects)
 public:
  static engine::Ref<Hand_objects> ins;

  engine::Ref<engine::GameObject> petfood;
  engine::Ref<engine::GameObject> SoupBowl;
  engine::Ref<engine::GameObject> Cookies;
  engine::Ref<engine::GameObject> Cake;
  engine::Ref<engine::GameObject> SchoolBag;
  engine::Ref<engine::GameObject> newspaper;
  engine::Ref<engine::GameObject> book;
  engine::Ref<engine::GameObject> cane;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
};
