#pragma once
// A figure that goes along with another: on each activation it becomes the
// other's child at a fixed world offset with the other's rotation, and while
// following it is put back there after every frame's movement.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class NPCFollow : public engine::Behaviour {
  HOMEDAY_COMPONENT(NPCFollow)
 public:
  engine::Ref<engine::GameObject> _player;
  bool IsFollowing = false;
  float x = 0, y = 0, z = 0;                // offset from the followed object, world axes
  engine::Ref<engine::GameObject> CofeCup;  // kept with the scene, not used

  void reflect(engine::Visitor& v) override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void placeBeside();
};
