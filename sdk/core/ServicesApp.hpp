#pragma once
// The app-services platform that analytics and push messaging share: its
// dependency check (are the device's services present and recent enough?)
// and its default app instance.
//
// Device profile:
//   "services.dependencies"  the check's result, a status name below
//                            (default "Available")
//   "services.latencyFrames" frames until the check completes (default 5)
// The result is delivered on the SDK's worker thread, like a task
// continuation. Calls and results appear on the "services" event channel.

#include <functional>
#include <string>

namespace sdk {

enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdaterequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7,
};

const char* DependencyStatusName(DependencyStatus status);

class ServicesApp {
 public:
  // Throws engine::ProfileError (nothing is started) when the profile's
  // status is not one of the names above.
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone);
  static ServicesApp& DefaultInstance();

  // "[DEFAULT]"; the project id is the app identifier of the device profile.
  const std::string& name() const { return name_; }
  std::string projectId() const;

 private:
  std::string name_ = "[DEFAULT]";
};

}  // namespace sdk
