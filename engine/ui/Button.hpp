#pragma once
// A button: a click (press and release on it) calls onClick while it is
// interactable. A button that is not interactable still takes the press, so
// nothing under it is hit, but calls nothing. Its target graphic (the Image
// on its own object unless set) is tinted by the button's state.

#include "engine/core/Binding.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class Image;

class Button : public Behaviour {
  HOMEDAY_COMPONENT(Button)
 public:
  bool interactable = true;
  Event onClick;
  Ref<Image> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

  // Held down by a pointer right now (and interactable).
  bool pressed() const;
  // The tint for the current state.
  Color tint() const;
  // The image the tint applies to.
  Image* graphic() const;
  void reflect(Visitor& v) override;
};

}  // namespace engine
