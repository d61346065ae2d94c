#pragma once
// A food box on the shop shelf that flashes (its mesh on and off every half
// second) to show the mother what to take.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class FoodItem : public engine::Behaviour {
  HOMEDAY_COMPONENT(FoodItem)
 public:
  // Kept for the shop's checkout; nothing counts them yet.
  static int CollectedItem;

  engine::Ref<engine::GameObject> FoodBox;
  bool WrongItem = false;
  std::string ItemName;
  int ItemPrice = 0;

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void blinking();
};
