/*
 * Adds the UI component types to the registry the caller passes in, one call for each type. A UI
 * component type without a line here is not registered by this function.
 */
#include "engine/ui/Register.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.add<Canvas>();
  registry.add<RectTransform>();
  registry.add<Text>();
  registry.add<Image>();
  registry.add<Slider>();
  registry.add<Button>();
  registry.add<PointerEvents>();
  registry.add<InputField>();
}

}  // namespace engine
