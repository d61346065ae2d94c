#pragma once
// The consent SDK's request parameters, statuses and errors.

#include <string>
#include <vector>

namespace sdk::consent {

enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* ConsentStatusName(ConsentStatus status);  // "unknown", "notRequired", ...

struct ConsentDebugSettings {
  DebugGeography debugGeography = DebugGeography::Disabled;
  // Applies only when this device's hashed id is in the list.
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  ConsentDebugSettings debugSettings;
};

enum FormErrorCode {
  kFormInternalError = 1,
  kFormNetworkError = 2,
  kFormInvalidOperation = 3,
  kFormUnavailable = 4,
};

struct FormError {
  int ErrorCode = kFormInternalError;
  std::string Message;
};

}  // namespace sdk::consent
