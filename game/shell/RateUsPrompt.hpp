#pragma once
// When the rating panel comes up on the family level's completion screen: the
// first time the complete panel opens in a scene while the player has not
// rated the game yet ("Reviewed" unset), the rating panel opens in its place;
// the rating panel hands over to the complete panel when it is done.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class RateUsPrompt : public engine::Behaviour {
  HOMEDAY_COMPONENT(RateUsPrompt)
 public:
  engine::Ref<engine::GameObject> CompletedPanel;
  engine::Ref<engine::GameObject> RateusPanel;

  void reflect(engine::Visitor& v) override;
  // After the frame's sequences, so the complete panel is swapped before it
  // is ever drawn.
  void LateUpdate() override;

 private:
  bool asked_ = false;  // once per scene: a cancelled rating does not come back
};
