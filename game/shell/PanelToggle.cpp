/*
 * Exposes Show and Hide as named operations that switch the component's own object on and off.
 */
#include "game/shell/PanelToggle.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"

void PanelToggle::reflect(engine::Visitor& v) {
  v.op("Show", this, &PanelToggle::Show);
  v.op("Hide", this, &PanelToggle::Hide);
}

void PanelToggle::Show() {
  gameObject().SetActive(true);
}

void PanelToggle::Hide() {
  gameObject().SetActive(false);
}
