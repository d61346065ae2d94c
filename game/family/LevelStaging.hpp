#pragma once
// Where the family's cut-scene figures stand in a level. The figures are
// shared by the seven levels of the gameplay scene; each level object
// carries one of these, and when the level is shown it puts each figure at
// its spot (position and rotation) and has it play its starting state, so
// the father sleeps in level 0 and sits at the table in level 3.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"

class LevelStaging : public engine::Behaviour {
  HOMEDAY_COMPONENT(LevelStaging)
 public:
  // Same indexing: figure i goes to spot i and plays state i (empty: none).
  engine::List<engine::Ref<engine::GameObject>> Figures;
  engine::List<engine::Ref<engine::GameObject>> Spots;
  engine::List<std::string> States;
  // Figures the level does not use at all, hidden while it is shown.
  engine::List<engine::Ref<engine::GameObject>> Absent;

  void reflect(engine::Visitor& v) override;
  void OnEnable() override;
};
