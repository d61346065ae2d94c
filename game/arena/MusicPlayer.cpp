/*
 * Starts the main clip once, then checks the audio source every frame and starts the loop clip
 * when playback has stopped.
 */
#include "game/arena/MusicPlayer.hpp"

#include "engine/audio/AudioSource.hpp"
#include "game/arena/ArenaHelpers.hpp"

namespace KaploshotArena {

void MusicPlayer::reflect(engine::Visitor& v) {
  v.field("main", main);
  v.field("loop", loop);
}

void MusicPlayer::Start() {
  playSfx(main);
}

void MusicPlayer::Update() {
  auto* source = GetComponent<engine::AudioSource>();
  // Without an audio source this does nothing.
  if (source && !source->isPlaying()) playSfx(loop);
}

void MusicPlayer::playSfx(const engine::AudioClipRef& _clip) {
  PlayIfIdle(GetComponent<engine::AudioSource>(), _clip);
}

}  // namespace KaploshotArena
