#pragma once
// Shows or hides its own object; the menus' close and open buttons that no
// game component handles (welcome reward, purchase notices) are bound to it.

#include "engine/core/Component.hpp"

class PanelToggle : public engine::Behaviour {
  HOMEDAY_COMPONENT(PanelToggle)
 public:
  void reflect(engine::Visitor& v) override;
  void Show();
  void Hide();
};
