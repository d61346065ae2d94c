#pragma once
// A trigger zone of an animated door that opens by itself as the mother walks
// in, from the side the zone is on. Each side opens once.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Animator;
}

class DoorOpen_TwoSide : public engine::Behaviour {
  HOMEDAY_COMPONENT(DoorOpen_TwoSide)
 public:
  engine::Ref<engine::Animator> _door;
  bool innertriger = false;

  void reflect(engine::Visitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void Open();
  engine::Sequence Open_Delay();
  // Straightens the door this zone belongs to and retires the zone.
  void ResetDoorPosition();

 private:
  bool _this = false;
};
