/*
 * Adds the animation components to the registry it is given, so that registry knows their types.
 */
#include "engine/anim/Register.hpp"

#include "engine/anim/Animation.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/Cutscene.hpp"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.add<Animator>();
  registry.add<Animation>();
  registry.add<Cutscene>();
}

}  // namespace engine
