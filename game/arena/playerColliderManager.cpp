/*
 * Chooses one impact clip by the tag of whatever the unit ran into and hands it to PlayIfIdle with
 * this object's AudioSource; a tag outside the four tested makes no sound.
 */
#include "game/arena/playerColliderManager.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Collision.hpp"
#include "game/arena/ArenaHelpers.hpp"

namespace KaploshotArena {

void playerColliderManager::reflect(engine::Visitor& v) {
  v.field("unitsBallHit", unitsBallHit);
  v.field("unitsGeneralHit", unitsGeneralHit);
  v.field("unitsBorderHit", unitsBorderHit);
}

void playerColliderManager::OnCollisionEnter(const engine::Collision& collision) {
  // Without a game object there is no tag to read, so the contact stays silent.
  if (!collision.gameObject) return;
  const engine::GameObject& other = *collision.gameObject;
  if (other.CompareTag("Opponent") || other.CompareTag("Player"))
    PlaySfx(unitsGeneralHit);
  else if (other.CompareTag("ball"))
    PlaySfx(unitsBallHit);
  else if (other.CompareTag("Border"))
    PlaySfx(unitsBorderHit);
}

void playerColliderManager::PlaySfx(const engine::AudioClipRef& _clip) {
  PlayIfIdle(GetComponent<engine::AudioSource>(), _clip);
}

}  // namespace KaploshotArena
