#pragma once
// The carousel selector: shows one of its items on the turntable and passes
// purchases and their reset to the turntable's purse.

#include "engine/core/Component.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

class Game_Manager;

class SelectorManager : public engine::Behaviour {
  HOMEDAY_COMPONENT(SelectorManager)
 public:
  engine::Ref<Game_Manager> gameManager;
  engine::List<engine::Ref<engine::Transform>> items;

  void reflect(engine::Visitor& v) override;
  void Select(int index);
  void Buy(int price);
  void ResetPurchases();
};
