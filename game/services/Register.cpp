#include "game/services/Register.hpp"

#include "engine/core/Statics.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/services/YOTAds_Manager.hpp"

void RegisterServicesComponents(engine::ComponentRegistry& registry) {
  registry.add<YOTAds_Manager>();
  engine::Statics::Register("YOTAds_Manager.YotInstance", YOTAds_Manager::YotInstance);
}
