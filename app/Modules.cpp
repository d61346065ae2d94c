#include "app/Modules.hpp"

namespace homeday {

void RegisterModuleComponents(engine::ComponentRegistry&) {}

void InstallModuleCapabilities(runner::Capabilities&) {}

bool LoadDeviceProfile(const std::string&) {
  return false;
}

}  // namespace homeday
