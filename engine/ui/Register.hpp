#pragma once
#include "engine/scene/ComponentRegistry.hpp"

namespace engine {

// Canvas, RectTransform, Text, Image, Slider, Button, PointerEvents, InputField.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
