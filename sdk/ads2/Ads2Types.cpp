/*
 * Turns the secondary network's enum values into the fixed upper-case strings that go into emitted
 * events. The returned pointers refer to string literals, so callers may keep them and never free
 * them.
 */
#include "sdk/ads2/Ads2Types.hpp"

namespace sdk::ads2 {

const char* ErrorName(InitializationError e) {
  switch (e) {
    case InitializationError::InternalError:
      return "INTERNAL_ERROR";
    case InitializationError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case InitializationError::AdBlockerDetected:
      return "AD_BLOCKER_DETECTED";
    // Covers Unknown as well as a value outside the enum, so the result is never null.
    default:
      return "UNKNOWN";
  }
}

const char* ErrorName(LoadError e) {
  switch (e) {
    case LoadError::InitializeFailed:
      return "INITIALIZE_FAILED";
    case LoadError::InternalError:
      return "INTERNAL_ERROR";
    case LoadError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case LoadError::NoFill:
      return "NO_FILL";
    case LoadError::Timeout:
      return "TIMEOUT";
    default:
      return "UNKNOWN";
  }
}

const char* ErrorName(ShowError e) {
  switch (e) {
    case ShowError::NotInitialized:
      return "NOT_INITIALIZED";
    case ShowError::NotReady:
      return "NOT_READY";
    case ShowError::VideoPlayerError:
      return "VIDEO_PLAYER_ERROR";
    case ShowError::InvalidArgument:
      return "INVALID_ARGUMENT";
    case ShowError::NoConnection:
      return "NO_CONNECTION";
    case ShowError::AlreadyShowing:
      return "ALREADY_SHOWING";
    // ShowError has no Unknown kind, so InternalError and out-of-range values share this name,
    // unlike the other two error enums.
    default:
      return "INTERNAL_ERROR";
  }
}

const char* StateName(ShowCompletionState s) {
  switch (s) {
    case ShowCompletionState::Skipped:
      return "SKIPPED";
    case ShowCompletionState::Completed:
      return "COMPLETED";
    // ShowCompletionState::Unknown ends up here too.
    default:
      return "UNKNOWN";
  }
}

}  // namespace sdk::ads2
