#pragma once
// The arena's music: the intro track once, then the looping track back to back.

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace KaploshotArena {

class MusicPlayer : public engine::Behaviour {
  HOMEDAY_COMPONENT(MusicPlayer)
 public:
  engine::AudioClipRef main;
  engine::AudioClipRef loop;

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void Update() override;
  void playSfx(const engine::AudioClipRef& _clip);
};

}  // namespace KaploshotArena
