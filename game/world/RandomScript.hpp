#pragma once
// A scene holder for a text field and a template object, with a start
// switch; the scene reads them, the component itself does nothing.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class InputField;
}

class RandomScript : public engine::Behaviour {
  HOMEDAY_COMPONENT(RandomScript)
 public:
  bool StartTemp = false;
  engine::Ref<engine::InputField> iField;
  engine::Ref<engine::GameObject> Template;

  void reflect(engine::Visitor& v) override;
};
