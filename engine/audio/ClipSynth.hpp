#pragma once
// The clips the engine makes itself: short tones, noises and looping tunes,
// built from a table of recipes. The same name always gives the same samples.

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace engine {

// Nothing when `name` is not in the catalogue.
std::optional<AudioClip> SynthesizeClip(const std::string& name);
// The catalogue's names in table order.
std::vector<std::string> SynthesizedClipNames();

}  // namespace engine
