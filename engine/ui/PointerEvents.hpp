#pragma once
// Calls for the raw pointer on an element, for hold-to-act controls: down
// when a pointer presses on it, up when that pointer lets go (wherever it is
// then), click when it lets go still over the element.

#include "engine/core/Binding.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class PointerEvents : public Behaviour {
  HOMEDAY_COMPONENT(PointerEvents)
 public:
  Event onPointerDown;
  Event onPointerUp;
  Event onPointerClick;

  void reflect(Visitor& v) override;
};

}  // namespace engine
