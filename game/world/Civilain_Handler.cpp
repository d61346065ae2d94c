/*
 * Reacts to the first hit by an object named "CarDodge" by setting the death animation, switching
 * on the sound and scheduling its own removal.
 */
#include "game/world/Civilain_Handler.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/physics/Collision.hpp"

namespace {
constexpr float kRemoveAfter = 0.006f;
}

void Civilain_Handler::reflect(engine::Visitor& v) {
  v.field("hitSound", hitSound);
}

void Civilain_Handler::OnCollisionEnter(const engine::Collision& collision) {
  const engine::GameObject* other = collision.gameObject.get();
  // The match is on the object's exact name, not its tag, so renaming the bumper would stop hits
  // from registering.
  if (hit_ || !other || other->name != "CarDodge") return;
  hit_ = true;  // one fall, however many contacts the bumper makes
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("Dead", true);
  if (engine::AudioSource* sound = hitSound.get()) sound->gameObject().SetActive(true);
  engine::Destroy(&gameObject(), kRemoveAfter);
}
