#include "game/world/Register.hpp"

#include "engine/core/Statics.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/world/Hand_objects.hpp"
#include "game/world/Walk_Handler.hpp"

void RegisterWorldComponents(engine::ComponentRegistry& registry) {
  registry.add<Hand_objects>();
  registry.add<Walk_Handler>();
  engine::Statics::Register("Hand_objects.ins", Hand_objects::ins);
  engine::Statics::Register("Walk_Handler.IsMove", Walk_Handler::IsMove);
}
