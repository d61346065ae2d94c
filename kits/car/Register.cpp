#include "kits/car/Register.hpp"

#include "kits/car/VehicleController.hpp"

namespace kits {

void RegisterCarKitComponents(engine::ComponentRegistry& registry) {
  registry.add<VehicleController>();
}

}  // namespace kits
