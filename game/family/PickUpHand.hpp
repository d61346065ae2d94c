#pragma once
// The hand a playable figure reaches with. Pick-up items react to a collider
// tagged "Hand" (the body is tagged "Player"), so the hand exists only while
// the figure plays one of its reaching states: walking past an item does not
// take it, pressing the pick-up button next to it does.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"

class PickUpHand : public engine::Behaviour {
  HOMEDAY_COMPONENT(PickUpHand)
 public:
  engine::Ref<engine::GameObject> Hand;  // carries the "Hand" collider
  engine::List<std::string> ReachStates{std::string("Pick"), std::string("Pick_Down"),
                                        std::string("PetFood")};

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void Update() override;

 private:
  bool reaching() const;
};
