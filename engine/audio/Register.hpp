#pragma once
#include "engine/scene/ComponentRegistry.hpp"

namespace engine {

// AudioSource and AudioListener, and the listener's class-wide switches
// ("AudioListener.pause", "AudioListener.volume").
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
