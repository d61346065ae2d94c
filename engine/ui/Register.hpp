#pragma once
#include "engine/scene/ComponentRegistry.hpp"

namespace engine {

// Canvas, RectTransform, Text, Image, Slider, Button, PointerEvents.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
