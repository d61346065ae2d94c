#pragma once
// One hand-authored arena layout, edited in the arena scene.

#include "engine/core/List.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Reflect.hpp"

namespace KaploshotArena {

// Which end of the pitch holds the goal.
enum class Alignment : int { Random = 0, Right = 1, Left = 2 };

struct LevelStructure {
  Alignment LevelAlignment = Alignment::Random;
  int playerUnits = 0;
  int OpponentUnits = 0;
  int oneUp = 0;  // 1 or more: one one-up
  engine::Vec2 ballPosition{0, 0};
  engine::Vec2 oneUpPosition{0, 0};
  engine::List<engine::Vec2> playerUnitsPosition;
  engine::List<engine::Vec2> OpponentUnitsPosition;

  void reflect(engine::Visitor& v) {
    v.field("LevelAlignment", LevelAlignment);
    v.field("playerUnits", playerUnits);
    v.field("OpponentUnits", OpponentUnits);
    v.field("oneUp", oneUp);
    v.field("ballPosition", ballPosition);
    v.field("oneUpPosition", oneUpPosition);
    v.field("playerUnitsPosition", playerUnitsPosition);
    v.field("OpponentUnitsPosition", OpponentUnitsPosition);
  }
};

}  // namespace KaploshotArena
