#pragma once
#include "engine/scene/ComponentRegistry.hpp"

namespace engine {

// Animator, Animation and Cutscene.
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine
