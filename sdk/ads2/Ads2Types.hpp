#pragma once
// The secondary ad network's error kinds, completion states, banner
// positions, listeners and metadata.

#include <functional>
#include <map>
#include <string>

namespace sdk::ads2 {

enum class InitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class ShowError {
  NotInitialized,
  NotReady,
  VideoPlayerError,
  InvalidArgument,
  NoConnection,
  AlreadyShowing,
  InternalError,
};
enum class ShowCompletionState { Skipped, Completed, Unknown };
enum class BannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
  Center
};

// The kinds' names as the network spells them ("NO_FILL", "NOT_READY"...).
const char* ErrorName(InitializationError e);
const char* ErrorName(LoadError e);
const char* ErrorName(ShowError e);
const char* StateName(ShowCompletionState s);

// The listeners the game registers; an empty function is skipped.
struct InitializationListener {
  std::function<void()> OnInitializationComplete;
  std::function<void(InitializationError, const std::string& message)> OnInitializationFailed;
};
struct LoadListener {
  std::function<void(const std::string& placementId)> OnAdLoaded;
  std::function<void(const std::string& placementId, LoadError, const std::string& message)>
      OnAdFailedToLoad;
};
struct ShowListener {
  std::function<void(const std::string& placementId, ShowError, const std::string& message)>
      OnShowFailure;
  std::function<void(const std::string& placementId)> OnShowStart;
  std::function<void(const std::string& placementId)> OnShowClick;
  std::function<void(const std::string& placementId, ShowCompletionState)> OnShowComplete;
};

// Named key/value settings handed to the network ("gdpr": consent = "true").
class MetaData {
 public:
  explicit MetaData(std::string category) : category_(std::move(category)) {}
  void Set(const std::string& key, const std::string& value) { values_[key] = value; }
  const std::string& category() const { return category_; }
  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  std::string category_;
  std::map<std::string, std::string> values_;
};

}  // namespace sdk::ads2
