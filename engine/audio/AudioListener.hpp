#pragma once
// The ear of the scene (on the main camera) and the global audio switches:
// `pause` holds every source where it is (their isPlaying does not change)
// and `volume` is the master volume, 0..1. Both live for the whole run.

#include "engine/core/Component.hpp"

namespace engine {

class AudioListener : public Behaviour {
  HOMEDAY_COMPONENT(AudioListener)
 public:
  static inline bool pause = false;
  static inline float volume = 1;
};

}  // namespace engine
