#pragma once
// The selection ring of a player unit: it turns like every decoration ring.

#include "game/arena/CircleRotator.hpp"

namespace KaploshotArena {

class PlayerCircleRotator : public CircleRotator {
  HOMEDAY_COMPONENT(PlayerCircleRotator)
};

}  // namespace KaploshotArena
