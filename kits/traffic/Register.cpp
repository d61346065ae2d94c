/*
 * Adds the route, car and wrong-way detector components to the registry the caller passes in.
 */
#include "kits/traffic/Register.hpp"

#include "kits/traffic/TrafficCar.hpp"
#include "kits/traffic/TrafficRoute.hpp"
#include "kits/traffic/WrongWayDetector.hpp"

namespace kits {

void RegisterTrafficKitComponents(engine::ComponentRegistry& registry) {
  registry.add<TrafficRoute>();
  registry.add<TrafficCar>();
  registry.add<WrongWayDetector>();
}

}  // namespace kits
