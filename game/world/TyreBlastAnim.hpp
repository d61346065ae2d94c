#pragma once
// The get-out cut-scene of the parked car shell: each time it is shown, the
// shell's left door opens after 6.5 s and closes 1.5 s later, and the mother
// is back on her feet at the level's start point with her camera and controls.

#include "engine/core/Component.hpp"
#include "engine/core/Sequence.hpp"

class TyreBlastAnim : public engine::Behaviour {
  HOMEDAY_COMPONENT(TyreBlastAnim)
 public:
  void OnEnable() override;

 private:
  engine::Sequence PlayerActive();
};
