/*
 * Works out a button's state on demand from its interactable flag and the event system's held
 * pointers, then gives the tint and image to use; no state is cached here.
 */
#include "engine/ui/Button.hpp"

#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"

namespace engine {

bool Button::pressed() const {
  // Looked up without creating one, so with no event system the button reads as not pressed.
  const auto* events = World::current().findService<EventSystem>();
  return interactable && isActiveAndEnabled() && events && events->IsHeld(gameObject());
}

Color Button::tint() const {
  if (!interactable) return disabledColor;
  return pressed() ? pressedColor : normalColor;
}

Image* Button::graphic() const {
  if (Image* image = targetGraphic.get()) return image;
  return GetComponent<Image>();
}

void Button::reflect(Visitor& v) {
  v.field("interactable", interactable);
  v.field("onClick", onClick);
  v.field("targetGraphic", targetGraphic);
  v.field("normalColor", normalColor);
  v.field("pressedColor", pressedColor);
  v.field("disabledColor", disabledColor);
}

}  // namespace engine
