/*
 * Adds the car kit's component types to the registry the caller passes in, and keeps no state
 * itself.
 */
#include "kits/car/Register.hpp"

#include "kits/car/CarChaseCamera.hpp"
#include "kits/car/CarWheel.hpp"
#include "kits/car/VehicleController.hpp"

namespace kits {

void RegisterCarKitComponents(engine::ComponentRegistry& registry) {
  registry.add<VehicleController>();
  registry.add<CarWheel>();
  registry.add<CarChaseCamera>();
}

}  // namespace kits
