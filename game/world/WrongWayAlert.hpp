#pragma once
// The blinking "wrong way" warning: from its start it flips AlertText every
// half second, hidden first, so the text blinks once a second.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class WrongWayAlert : public engine::Behaviour {
  HOMEDAY_COMPONENT(WrongWayAlert)
 public:
  engine::Ref<engine::GameObject> AlertText;

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void colorChange();

 private:
  bool isOn = false;
};
